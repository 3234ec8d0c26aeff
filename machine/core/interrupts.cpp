#include "machine/core/interrupts.h"

#include "machine/core/clock.h"
#include "machine/core/machine_state.h"
#include "machine/pc_numbers.h"
#include "machine/pic/pic.h"
#include "machine/pic/pic_state.h"
#include "machine/runtime/stop.h"

InterruptHandler GetIntVec(uint8_t vector) { return CurrentMachine().vectors[vector]; }

void SetIntVec(uint8_t vector, InterruptHandler handler) {
    SafePoint();
    CurrentMachine().vectors[vector] = handler;
}

static void IgnoreInterrupt(Registers&) {}

static inline void CallHandler(uint8_t vector, Registers& regs) {
    Machine& m = CurrentMachine();
    InterruptHandler handler = m.vectors[vector] ? m.vectors[vector] : IgnoreInterrupt;
    bool wasEnabled = m.interruptsEnabled;
    m.interruptsEnabled = false;
    handler(regs);
    m.interruptsEnabled = wasEnabled;
    // Requests raised while the handler ran wait for the flag; with none
    // there is nothing to look at.
    if (wasEnabled && PicWaitingRequests()) RequestInterruptCheck();
}

void Intr(uint8_t vector, Registers& regs) {
    SafePoint();
    if (vector == kVideoService) ++CurrentMachine().displayChanges;
    ChargeNs(Costs().interruptCallNs);
    CallHandler(vector, regs);
}

void DisableInterrupts() {
    SafePoint();
    CurrentMachine().interruptsEnabled = false;
}

void EnableInterrupts() {
    Machine& m = CurrentMachine();
    m.interruptsEnabled = true;
    RequestInterruptCheck();
    SafePoint();
}

bool InterruptsEnabled() { return CurrentMachine().interruptsEnabled; }

// Runs the handlers of requests the controller lets through; true when
// one ran.
static bool DeliverPendingInterrupts() {
    Machine& m = CurrentMachine();
    bool delivered = false;
    while (m.interruptsEnabled) {
        int line = PicAcknowledge();
        if (line < 0) break;
        Registers regs;
        ++m.hardwareInterruptDepth;
        CallHandler(static_cast<uint8_t>(PicVectorBase() + line), regs);
        --m.hardwareInterruptDepth;
        delivered = true;
    }
    return delivered;
}

bool InHardwareInterrupt() { return CurrentMachine().hardwareInterruptDepth > 0; }

void RequestStop(int exitCode) {
    Machine& m = CurrentMachine();
    if (m.hardwareInterruptDepth == 0) throw ProgramStop{exitCode};
    m.deferredStopCode = exitCode;
    RequestInterruptCheck();
}

static void RunDeferredStop() {
    Machine& m = CurrentMachine();
    if (m.deferredStopCode < 0 || m.hardwareInterruptDepth > 0) return;
    int exitCode = m.deferredStopCode;
    m.deferredStopCode = -1;
    throw ProgramStop{exitCode};
}

void DeliverDue() {
    // Events first, so that what they raise is delivered at this same
    // moment; a handler's own safe points may raise more, hence the loop.
    // Delivery ends only when the controller has nothing to let through,
    // so another round finds something only when an event fell due or a
    // request asked for a look meanwhile.
    do {
        FireDueEvents();
    } while (DeliverPendingInterrupts() && clockState->nowNs >= clockState->nextDueNs);
    RunDeferredStop();
}

void DispatchOnAh(const ServiceTable& table, Registers& regs) {
    ServiceFn fn = table.byFunction[regs.ah()];
    if (fn) fn(regs);
}

static void StopHandlersTooLong(uint64_t) { throw ProgramStop{124}; }

void ResetInterruptStateAfterStop() {
    Machine& m = CurrentMachine();
    m.hardwareInterruptDepth = 0;
    m.deferredStopCode = -1;
    PicClearInService();
    constexpr uint64_t kStopHandlerLimitNs = 10'000'000'000ull;
    ScheduleEvent(ClockEvent::TimeLimit, MachineNowNs() + kStopHandlerLimitNs, StopHandlersTooLong);
}
