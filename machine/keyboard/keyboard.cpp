/*
 * Feeds scan codes to port 60h one at a time through a queue and a one-byte latch. Presses,
 * releases and raw sends append to the queue, and the first one into an idle queue schedules
 * DeliverNextCode at once. That call latches one code, raises IRQ 1 and comes back a millisecond
 * later while codes remain, waiting as long as the latch is unread. When the queue drains on the
 * held key's make code, a repeat is scheduled in the same event slot.
 */
#include "machine/keyboard/keyboard.h"

#include "machine/core/machine_state.h"
#include "machine/keyboard/keyboard_state.h"
#include "machine/pic/pic.h"
#include "machine/pic/pic_state.h"

// One code a millisecond: about what the serial line from the keyboard gives.
static constexpr uint64_t kCodeSpacingNs = 1'000'000;
static constexpr uint64_t kRepeatDelayNs = 500'000'000;
static constexpr uint64_t kRepeatPeriodNs = 91'000'000;  // about 11 a second

static KeyboardState& Kbd() { return *CurrentMachine().devices.keyboard; }

static uint8_t ReadData(uint16_t) {
    // Reading the data port frees the latch, so the next DeliverNextCode may refill it.
    Kbd().latchRead = true;
    return Kbd().latch;
}

static void DeliverNextCode(uint64_t dueNs);

static void RepeatHeldKey(uint64_t dueNs) {
    KeyboardState& k = Kbd();
    // A release of the key since this was scheduled has set heldCode to -1, and the repeat ends
    // here.
    if (k.heldCode < 0) return;
    k.queue.push_back({static_cast<uint8_t>(k.heldCode), k.heldCharacter, true});
    k.delivering = true;
    DeliverNextCode(dueNs);
}

// The controller hands over one code at a time; while the held key is the
// last one sent, the keyboard's typematic repeats it.
static void DeliverNextCode(uint64_t dueNs) {
    KeyboardState& k = Kbd();
    if (!k.latchRead) {  // nobody took the last code yet: the next one waits
        ScheduleEvent(ClockEvent::Keyboard, dueNs + kCodeSpacingNs, DeliverNextCode);
        return;
    }
    KeyboardCode next = k.queue.front();
    k.queue.pop_front();
    k.latch = next.code;
    k.latchedCharacter = next.character;
    k.latchRead = false;
    PicRaise(1);
    if (!k.queue.empty()) {
        ScheduleEvent(ClockEvent::Keyboard, dueNs + kCodeSpacingNs, DeliverNextCode);
        return;
    }
    k.delivering = false;
    // A break code carries the break bit and so never equals heldCode. After a first press the
    // repeat waits 500 ms, after each repeat 91 ms.
    if (k.repeat && k.heldCode == next.code)
        ScheduleEvent(ClockEvent::Keyboard, dueNs + (next.isRepeat ? kRepeatPeriodNs : kRepeatDelayNs), RepeatHeldKey);
}

static void Enqueue(uint8_t code, int character) {
    KeyboardState& k = Kbd();
    k.queue.push_back({code, character, false});
    if (!k.delivering) {
        k.delivering = true;  // this also drops a pending repeat
        ScheduleEvent(ClockEvent::Keyboard, MachineNowNs(), DeliverNextCode);
    }
}

static bool IsShiftLike(uint8_t code) {
    return code == kScanLeftShift || code == kScanRightShift || code == kScanCtrl || code == kScanAlt;
}

void KeyboardPress(uint8_t makeCode, int character) {
    KeyboardState& k = Kbd();
    // The break bit is stripped, so a break code passed in is taken as its key and down[] stays
    // within its 128 entries.
    makeCode &= static_cast<uint8_t>(~kBreakBit);
    k.down[makeCode] = true;
    if (!IsShiftLike(makeCode)) {
        k.heldCode = makeCode;
        k.heldCharacter = character;
    }
    Enqueue(makeCode, character);
}

void KeyboardRelease(uint8_t makeCode) {
    KeyboardState& k = Kbd();
    makeCode &= static_cast<uint8_t>(~kBreakBit);
    k.down[makeCode] = false;
    if (k.heldCode == makeCode) k.heldCode = -1;
    Enqueue(makeCode | kBreakBit, kNoCharacter);
}

void KeyboardSendRaw(uint8_t code, int character) { Enqueue(code, character); }

int KeyboardLatchedCharacter() { return Kbd().latchedCharacter; }

bool KeyboardAnyKeyHeld() {
    for (bool d : Kbd().down)
        if (d) return true;
    return false;
}

void InitKeyboard(bool repeat) {
    CurrentMachine().devices.keyboard = std::make_unique<KeyboardState>();
    Kbd().repeat = repeat;
    ClaimPorts(kKeyboardDataPort, kKeyboardDataPort, ReadData, nullptr);
}
