#include "machine/core/clock.h"

#include <algorithm>

ClockState* clockState = nullptr;

static constexpr int kEventCount = static_cast<int>(ClockEvent::Count);

static void RecomputeNextDue() {
    uint64_t next = kNever;
    for (int i = 0; i < kEventCount; ++i) next = std::min(next, clockState->eventDueNs[i]);
    clockState->nextDueNs = next;
}

void CancelEvent(ClockEvent event) {
    clockState->eventDueNs[static_cast<int>(event)] = kNever;
    RecomputeNextDue();
}

uint64_t EventDueNs(ClockEvent event) { return clockState->eventDueNs[static_cast<int>(event)]; }

// The earliest due time of all events; the clock asks twice at every
// timer tick, so it is a few compares without branches.
static_assert(kEventCount == 5, "EarliestDueNs looks at five slots");
static uint64_t EarliestDueNs() {
    const uint64_t* due = clockState->eventDueNs;
    return std::min(std::min(std::min(due[0], due[1]), std::min(due[2], due[3])), due[4]);
}

// Fires due events in time order, at equal times in slot order; an event
// may reschedule itself. The look that finds nothing due finds the next
// event, which is then due. nextDueNs is never later than the earliest
// event (only an interrupt check sets it earlier), so a time before it
// needs no look.
void FireDueEvents() {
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
