/*
 * Keeps each event slot's due time and a cached minimum, nextDueNs, that safe points compare
 * against. RunFor and StepToNextEvent advance machine time from one due event to the next, so each
 * fires at its own moment.
 */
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

void RunFor(uint64_t ns) {
    uint64_t target = clockState->nowNs + ns;
    for (;;) {
        SafePoint();
        if (clockState->nextDueNs > target) break;
        // Skipped when an interrupt check has set nextDueNs to 0, so time never moves back.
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
