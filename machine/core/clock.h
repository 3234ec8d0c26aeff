#pragma once
// The machine's one clock. Every machine call is a safe point: it first
// delivers what fell due at the current machine time, then does its work,
// then moves the clock on by its cost. Time is machine time in nanoseconds,
// never the wall's (only the window host ties the two together).

#include <cstdint>

// Published costs of a mid-1990s PC with an ISA VGA.
struct CostTable {
    uint32_t portAccessNs = 1000;
    uint32_t deviceMemoryByteNs = 1000;  // video memory and the BIOS data area
    uint32_t plainMemoryByteNs = 100;
    uint32_t interruptCallNs = 10000;  // a BIOS or mouse driver service
};

// Timed work that devices and hosts hang on the clock, one slot each.
enum class ClockEvent : uint8_t { Timer0, Timer2, Keyboard, Host, TimeLimit, Count };
using ClockEventFn = void (*)(uint64_t dueNs);

constexpr uint64_t kNever = UINT64_MAX;

struct ClockState {
    uint64_t nowNs = 0;
    uint64_t nextDueNs = kNever;  // earliest event, or 0 when interrupts need a look
    uint64_t eventDueNs[static_cast<int>(ClockEvent::Count)];
    ClockEventFn eventFn[static_cast<int>(ClockEvent::Count)];
    CostTable costs;
};

extern ClockState* clockState;  // the current machine's clock, for the inline fast path

// The earliest due time of all events; the clock asks twice at every
// timer tick, so it is a few compares without branches.
static_assert(static_cast<int>(ClockEvent::Count) == 5, "EarliestDueNs looks at five slots");
inline uint64_t EarliestDueNs() {
    const uint64_t* due = clockState->eventDueNs;
    uint64_t first = due[0] < due[1] ? due[0] : due[1];
    uint64_t second = due[2] < due[3] ? due[2] : due[3];
    if (second < first) first = second;
    return due[4] < first ? due[4] : first;
}

// Fires due events in time order, at equal times in slot order; an event
// may reschedule itself. The look that finds nothing due finds the next
// event, which is then due. nextDueNs is never later than the earliest
// event (only an interrupt check sets it earlier), so a time before it
// needs no look.
inline void FireDueEvents() {
    if (clockState->nowNs < clockState->nextDueNs) return;
    for (;;) {
        uint64_t firstDue = EarliestDueNs();
        if (firstDue == kNever || firstDue > clockState->nowNs) {
            clockState->nextDueNs = firstDue;
            return;
        }
        int first = 0;
        while (clockState->eventDueNs[first] != firstDue) ++first;
        clockState->eventDueNs[first] = kNever;
        clockState->eventFn[first](firstDue);
    }
}

// Fires the due events and delivers the interrupts they raise (with the
// interrupt controller, in machine/core/interrupts.cpp).
void DeliverDue();

// Delivers whatever became due; the hot path is one compare.
inline void SafePoint() {
    if (clockState->nowNs >= clockState->nextDueNs) DeliverDue();
}
inline void ChargeNs(uint64_t ns) { clockState->nowNs += ns; }
inline uint64_t MachineNowNs() { return clockState->nowNs; }
inline const CostTable& Costs() { return clockState->costs; }

// The timer schedules its next tick at every tick: inline.
inline void ScheduleEvent(ClockEvent event, uint64_t dueNs, ClockEventFn fn) {
    int i = static_cast<int>(event);
    clockState->eventDueNs[i] = dueNs;
    clockState->eventFn[i] = fn;
    if (dueNs < clockState->nextDueNs) clockState->nextDueNs = dueNs;
}
void CancelEvent(ClockEvent event);
uint64_t EventDueNs(ClockEvent event);

// Asks the next safe point to look at the interrupt controller again
// (after an end of interrupt, an unmask, or interrupts enabled).
inline void RequestInterruptCheck() { clockState->nextDueNs = 0; }

// Lets time pass, delivering every interrupt at its own time.
void RunFor(uint64_t ns);
// Moves to the next event and delivers it; used by blocking waits.
void StepToNextEvent();
