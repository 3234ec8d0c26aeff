#include "machine/core/clock.h"

#include <algorithm>

#include "machine/core/interrupts.h"

ClockState* clockState = nullptr;

static constexpr int kEventCount = static_cast<int>(ClockEvent::Count);

static void RecomputeNextDue() {
    uint64_t next = kNever;
    for (int i = 0; i < kEventCount; ++i) next = std::min(next, clockState->eventDueNs[i]);
    clockState->nextDueNs = next;
}

void ScheduleEvent(ClockEvent event, uint64_t dueNs, ClockEventFn fn) {
    int i = static_cast<int>(event);
    clockState->eventDueNs[i] = dueNs;
    clockState->eventFn[i] = fn;
    if (dueNs < clockState->nextDueNs) clockState->nextDueNs = dueNs;
}

void CancelEvent(ClockEvent event) {
    clockState->eventDueNs[static_cast<int>(event)] = kNever;
    RecomputeNextDue();
}

uint64_t EventDueNs(ClockEvent event) { return clockState->eventDueNs[static_cast<int>(event)]; }

void RequestInterruptCheck() { clockState->nextDueNs = 0; }

// Fires due events in time order; an event may reschedule itself. The
// scan that finds nothing due finds the next event, which is then due.
// nextDueNs is never later than the earliest event (only an interrupt
// check sets it earlier), so a time before it needs no scan.
static void FireDueEvents() {
    if (clockState->nowNs < clockState->nextDueNs) return;
    for (;;) {
        int first = -1;
        uint64_t firstDue = kNever;
        for (int i = 0; i < kEventCount; ++i) {
            if (clockState->eventDueNs[i] < firstDue) {
                firstDue = clockState->eventDueNs[i];
                first = i;
            }
        }
        if (first < 0 || firstDue > clockState->nowNs) {
            clockState->nextDueNs = firstDue;
            return;
        }
        clockState->eventDueNs[first] = kNever;
        clockState->eventFn[first](firstDue);
    }
}

void DeliverDue() {
    // Events first, so that what they raise is delivered at this same
    // moment; a handler's own safe points may raise more, hence the loop.
    do {
        FireDueEvents();
    } while (DeliverPendingInterrupts());
    RunDeferredStop();
}

void RunFor(uint64_t ns) {
    uint64_t target = clockState->nowNs + ns;
    for (;;) {
        SafePoint();
        if (clockState->nextDueNs > target) break;
        if (clockState->nextDueNs > clockState->nowNs) clockState->nowNs = clockState->nextDueNs;
    }
    if (clockState->nowNs < target) clockState->nowNs = target;
}

void StepToNextEvent() {
    SafePoint();
    if (clockState->nextDueNs != kNever && clockState->nextDueNs > clockState->nowNs)
        clockState->nowNs = clockState->nextDueNs;
    SafePoint();
}
