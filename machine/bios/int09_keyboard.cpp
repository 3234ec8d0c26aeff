// The BIOS keyboard handler (IRQ 1): reads the code from the controller
// and keeps the shift state and the ring buffer at 0040:001E.
#include "machine/bios/bios.h"
#include "machine/bios/bios_data.h"
#include "machine/bios/keyboard_layout.h"
#include "machine/core/clock.h"
#include "machine/core/interrupts.h"
#include "machine/core/memory.h"
#include "machine/core/ports.h"
#include "machine/keyboard/keyboard.h"
#include "machine/pic/pic.h"

// Bits of the shift-flags byte: right shift 0, left shift 1, Ctrl 2, Alt 3.
constexpr uint8_t kShiftRightBit = 0x01, kShiftLeftBit = 0x02, kCtrlBit = 0x04, kAltBit = 0x08;

// Gives 0 for every key that is not a modifier, so the interrupt handler can tell modifiers from
// other keys.
static uint8_t ShiftBitFor(uint8_t code) {
    switch (code) {
        case kScanLeftShift: return kShiftLeftBit;
        case kScanRightShift: return kShiftRightBit;
        case kScanCtrl: return kCtrlBit;
        case kScanAlt: return kAltBit;
        default: return 0;
    }
}

// The tail steps two bytes per key and wraps at the end; for example a tail of 3Ch gives 3Eh,
// which wraps to 1Eh. One slot is always left free so that head equal to tail can mean empty, so
// the 16 slots hold 15 keys.
static void PutKey(uint8_t character, uint8_t scanCode) {
    uint16_t tail = BdaWord(kBdaKeyboardTail);
    uint16_t next = static_cast<uint16_t>(tail + 2);
    if (next >= kBdaKeyboardBufferEnd) next = kBdaKeyboardBuffer;
    // A key that arrives when the buffer is full is dropped.
    if (next == BdaWord(kBdaKeyboardHead)) return;  // full: the real one beeps
    SetBdaByte(tail, character);
    SetBdaByte(static_cast<uint16_t>(tail + 1), scanCode);
    SetBdaWord(kBdaKeyboardTail, next);
}

// F11 and F12 get the codes of the enhanced keyboard's BIOS.
static uint8_t ExtendedScanCode(uint8_t code) {
    // F11 is queued as character 0 with scan code 85h.
    if (code == kScanF11) return 0x85;
    if (code == kScanF12) return 0x86;
    return code;
}

// Offset 71h of the data area; bit 7 set marks that Break was pressed.
constexpr uint16_t kBdaBreakFlag = 0x71;

// Ctrl+Break empties the buffer, leaves a word of 0 and calls interrupt
// 1Bh, where a program's run time notes it.
static void CtrlBreak() {
    // Moving the head to the tail throws away every pending key.
    SetBdaWord(kBdaKeyboardHead, BdaWord(kBdaKeyboardTail));
    SetBdaByte(kBdaBreakFlag, 0x80);
    // The zero word gives a program waiting in a read a key to return.
    PutKey(0, 0);
    Registers regs;
    Intr(kCtrlBreakInterrupt, regs);
}

static void TranslateMake(uint8_t code, uint8_t shifts, int hostCharacter) {
    bool alt = shifts & kAltBit, ctrl = shifts & kCtrlBit;
    // Ctrl with Scroll Lock is Break and queues nothing else.
    if (ctrl && code == kScanScrollLock) {
        CtrlBreak();
        return;
    }
    bool shift = shifts & (kShiftLeftBit | kShiftRightBit);
    KeyCharacters layout = LayoutCharacters(code);
    // Any key with Alt held gives character 0 and the key's own scan code.
    if (alt) {
        PutKey(0, code);
        return;
    }
    if (ctrl) {
        // Ctrl with a letter masks the layout's unshifted character down to a control code; for
        // example 'a' (61h) & 1Fh gives 01h.
        if (IsLetterKey(code))
            PutKey(layout.normal & 0x1F, code);
        else if (code == kScanEnter)
            PutKey(0x0A, code);
        else if (layout.normal == 0)
            PutKey(0, ExtendedScanCode(code));
        return;
    }
    // Without Ctrl or Alt, a character latched by the host wins over the layout table.
    if (hostCharacter != kNoCharacter) {
        PutKey(static_cast<uint8_t>(hostCharacter), code);
        return;
    }
    uint8_t character = shift ? layout.shifted : layout.normal;
    if (character != 0)
        PutKey(character, code);
    else if (code >= kScanF1)
        PutKey(0, ExtendedScanCode(code));  // function, cursor and editing keys
}

static void KeyboardInterrupt(Registers&) {
    uint8_t code = PortIn(kKeyboardDataPort);
    // Clearing the break bit gives the make code, so a release finds the same shift bit as the
    // press.
    uint8_t make = static_cast<uint8_t>(code & ~kBreakBit);
    uint8_t shifts = BdaByte(kBdaShiftFlags);
    uint8_t shiftBit = ShiftBitFor(make);
    // A modifier press sets its bit and its release clears it; no key is queued for either.
    if (shiftBit) {
        shifts = (code & kBreakBit) ? (shifts & ~shiftBit) : (shifts | shiftBit);
        SetBdaByte(kBdaShiftFlags, shifts);
    } else if (!(code & kBreakBit) && code != kExtendedPrefix) {
        TranslateMake(make, shifts, KeyboardLatchedCharacter());
    }
    // The end of interrupt lets the PIC deliver the next IRQ.
    PortOut(kPicCommandPort, kPicEndOfInterrupt);
}

// Interrupt 16h: read (00h, 10h), test (01h, 11h), shift state (02h).
static bool BufferEmpty() { return BdaWord(kBdaKeyboardHead) == BdaWord(kBdaKeyboardTail); }

// The head holds a data-area offset; its word gives the character in AL and the scan code in AH.
static uint16_t KeyAtHead() {
    uint16_t head = BdaWord(kBdaKeyboardHead);
    return BdaWord(head);
}

static void ReadKeyService(Registers& regs) {
    // The machine steps until the keyboard interrupt fills the buffer.
    EnableInterrupts();  // the BIOS waits with interrupts on, so keys can arrive
    while (BufferEmpty()) StepToNextEvent();
    regs.ax = KeyAtHead();
    // The head steps and wraps in the same way as the tail in PutKey.
    uint16_t head = static_cast<uint16_t>(BdaWord(kBdaKeyboardHead) + 2);
    if (head >= kBdaKeyboardBufferEnd) head = kBdaKeyboardBuffer;
    SetBdaWord(kBdaKeyboardHead, head);
}

// Sets ZF when the buffer is empty; otherwise clears ZF and returns the key in AX without taking
// it out.
static void TestKeyService(Registers& regs) {
    if (BufferEmpty()) {
        regs.flags |= kZeroFlag;
        return;
    }
    regs.flags &= static_cast<uint16_t>(~kZeroFlag);
    regs.ax = KeyAtHead();
}

static void ShiftStateService(Registers& regs) { regs.setAl(BdaByte(kBdaShiftFlags)); }

static const ServiceTable& KeyboardServices() {
    // The lambda builds the table once, on the first call.
    static const ServiceTable table = [] {
        ServiceTable t;
        t.byFunction[kKeyboardRead] = ReadKeyService;
        t.byFunction[kKeyboardTest] = TestKeyService;
        t.byFunction[kKeyboardShiftState] = ShiftStateService;
        // The enhanced read and test share the basic handlers.
        t.byFunction[kKeyboardReadEnhanced] = ReadKeyService;
        t.byFunction[kKeyboardTestEnhanced] = TestKeyService;
        return t;
    }();
    return table;
}

static void KeyboardService(Registers& regs) { DispatchOnAh(KeyboardServices(), regs); }

// The default 1Bh handler does nothing, so Break has an effect only if a program installs its own
// handler.
static void NoBreakHandler(Registers&) {}

void InstallKeyboardBios() {
    SetIntVec(kKeyboardInterrupt, KeyboardInterrupt);
    SetIntVec(kKeyboardService, KeyboardService);
    SetIntVec(kCtrlBreakInterrupt, NoBreakHandler);
}
