/*
 * Models the timer's three counters and port 61h. Channel 0 raises IRQ 0 through a clock event
 * that reschedules itself at due times derived exactly from the reload. Each channel's count is
 * worked out on read from the clocks elapsed since its start. A control write picks a channel's
 * access and mode or latches its count; counter writes assemble a count, and each loaded count
 * restarts its channel, with loads on channel 2 passed to a listener.
 */
#include "machine/pit/pit.h"

#include "machine/core/machine_state.h"
#include "machine/pic/pic.h"
#include "machine/pic/pic_state.h"
#include "machine/pit/pit_state.h"

static PitState& Pit() { return *CurrentMachine().devices.pit; }

static uint64_t NsToClocks(uint64_t ns) {
    // The 128-bit product keeps ns * kPitClockHz from overflowing over long runs.
    return static_cast<uint64_t>((static_cast<unsigned __int128>(ns) * kPitClockHz) / 1'000'000'000u);
}

static void Channel0Tick(uint64_t dueNs);

// Tick n of channel 0 falls due at startNs + floor(n * reload * 10^9 /
// kPitClockHz) exactly, so that the rate never drifts. Each tick adds the
// period's whole nanoseconds and its remainder, carrying when the
// remainders make another nanosecond: the same floor without a division
// at every tick.
static void StartChannel0Ticks() {
    PitState& pit = Pit();
    uint64_t periodScaled = static_cast<uint64_t>(pit.channel[0].reload) * 1'000'000'000u;
    pit.tickPeriodNs = periodScaled / kPitClockHz;
    pit.tickPeriodRemainder = static_cast<uint32_t>(periodScaled % kPitClockHz);
    // Offsets count from startNs, so the next ScheduleChannel0 puts tick 1 one period after the
    // start.
    pit.nextTickOffsetNs = 0;
    pit.nextTickRemainder = 0;
}

static inline void ScheduleChannel0() {
    PitState& pit = Pit();
    pit.nextTickRemainder += pit.tickPeriodRemainder;
    // If the remainder were three quarters of kPitClockHz, successive ticks would add period,
    // period + 1, period + 1, period + 1, period: the floors of n times (period + 0.75).
    uint32_t carry = pit.nextTickRemainder >= kPitClockHz ? 1 : 0;
    pit.nextTickRemainder -= carry * kPitClockHz;
    pit.nextTickOffsetNs += pit.tickPeriodNs + carry;
    ScheduleEvent(ClockEvent::Timer0, pit.channel[0].startNs + pit.nextTickOffsetNs, Channel0Tick);
}

static void Channel0Tick(uint64_t) {
    PicRaise(0);
    ScheduleChannel0();
}

static void LoadCount(int index, uint32_t count) {
    PitState& pit = Pit();
    PitChannel& ch = pit.channel[index];
    // A count of 0 is taken as 65536, the longest period.
    ch.reload = count == 0 ? 0x10000 : count;
    ch.startNs = MachineNowNs();
    if (index == 0) {
        StartChannel0Ticks();
        ScheduleChannel0();
    } else if (index == 2 && pit.timer2Listener) {
        // The listener gets the count as written, so 0 arrives as 0 rather than 65536.
        pit.timer2Listener(static_cast<uint16_t>(count), pit.portB, MachineNowNs());
    }
}

static uint16_t CurrentCount(int index) {
    const PitChannel& ch = Pit().channel[index];
    uint64_t elapsed = NsToClocks(MachineNowNs() - ch.startNs);
    if (ch.mode == 0) return static_cast<uint16_t>(elapsed >= ch.reload ? 0 : ch.reload - elapsed);
    // Outside mode 0 the count repeats, so elapsed clocks wrap at the reload: with reload 1000,
    // 2500 elapsed clocks read as 500.
    return static_cast<uint16_t>(ch.reload - (elapsed % ch.reload));
}

static void WriteControl(uint16_t, uint8_t value) {
    // Bits 7-6 pick the channel, bits 5-4 the access (0 latches, 1 low byte, 2 high byte, 3 low
    // then high) and bits 3-1 the mode.
    int index = value >> 6;
    if (index == 3) return;  // read-back command: not used by these programs
    PitChannel& ch = Pit().channel[index];
    uint8_t access = (value >> 4) & 3;
    if (access == 0) {
        ch.latched = true;
        ch.latchValue = CurrentCount(index);
        // The latch holds this value until it has been read, and a two-byte read of it starts at
        // the low byte.
        ch.readHighNext = false;
        return;
    }
    ch.access = access;
    ch.mode = (value >> 1) & 7;
    ch.waitingHighByte = false;
}

static void WriteCounter(uint16_t port, uint8_t value) {
    int index = port - kPitChannel0Port;
    PitChannel& ch = Pit().channel[index];
    switch (ch.access) {
        case 1: LoadCount(index, value); break;
        case 2: LoadCount(index, static_cast<uint32_t>(value) << 8); break;
        default:
            if (!ch.waitingHighByte) {
                ch.pendingLow = value;
                ch.waitingHighByte = true;
            } else {
                ch.waitingHighByte = false;
                LoadCount(index, ch.pendingLow | (static_cast<uint32_t>(value) << 8));
            }
    }
}

static uint8_t ReadCounter(uint16_t port) {
    int index = port - kPitChannel0Port;
    PitChannel& ch = Pit().channel[index];
    uint16_t value = ch.latched ? ch.latchValue : CurrentCount(index);
    if (ch.access == 1 || ch.access == 2) {
        ch.latched = false;
        return ch.access == 1 ? value & 0xFF : value >> 8;
    }
    // In low-then-high access the reads alternate bytes, and reading the high byte releases the
    // latch.
    uint8_t result = ch.readHighNext ? value >> 8 : value & 0xFF;
    if (ch.readHighNext) ch.latched = false;
    ch.readHighNext = !ch.readHighNext;
    return result;
}

static uint8_t ReadPortB(uint16_t) {
    // Bit 5 follows timer 2's output: high once a mode 0 count has run out.
    const PitChannel& ch = Pit().channel[2];
    // Outside mode 0 the output is always reported high.
    bool out = ch.mode == 0 ? CurrentCount(2) == 0 : true;
    return static_cast<uint8_t>((Pit().portB & 0x0F) | (out ? 0x20 : 0));
}

static void WritePortB(uint16_t, uint8_t value) { Pit().portB = value; }

void InitPit() {
    CurrentMachine().devices.pit = std::make_unique<PitState>();
    ClaimPorts(kPitChannel0Port, kPitChannel2Port, ReadCounter, WriteCounter);
    ClaimPorts(kPitControlPort, kPitControlPort, nullptr, WriteControl);
    ClaimPorts(kSystemControlPortB, kSystemControlPortB, ReadPortB, WritePortB);
    Pit().channel[0].startNs = MachineNowNs();
    StartChannel0Ticks();
    ScheduleChannel0();
}

uint32_t PitChannel0Period() { return Pit().channel[0].reload; }

// Thousandths of a hertz keep the fraction that integer division would drop.
uint64_t PitChannel0RateMilliHz() { return static_cast<uint64_t>(kPitClockHz) * 1000u / Pit().channel[0].reload; }

void SetTimer2Listener(Timer2Listener listener) { Pit().timer2Listener = listener; }
uint8_t PitPortB() { return Pit().portB; }
