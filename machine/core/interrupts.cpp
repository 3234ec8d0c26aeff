#include "machine/core/interrupts.h"

#include "machine/core/clock.h"
#include "machine/core/machine_state.h"
#include "machine/pic/pic.h"

InterruptHandler GetIntVec(uint8_t vector) { return CurrentMachine().vectors[vector]; }

void SetIntVec(uint8_t vector, InterruptHandler handler) {
    SafePoint();
    CurrentMachine().vectors[vector] = handler;
}

static void IgnoreInterrupt(Registers&) {}

static void CallHandler(uint8_t vector, Registers& regs) {
    Machine& m = CurrentMachine();
    InterruptHandler handler = m.vectors[vector] ? m.vectors[vector] : IgnoreInterrupt;
    bool wasEnabled = m.interruptsEnabled;
    m.interruptsEnabled = false;
    handler(regs);
    m.interruptsEnabled = wasEnabled;
    if (wasEnabled) RequestInterruptCheck();
}

void Intr(uint8_t vector, Registers& regs) {
    SafePoint();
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

void DeliverPendingInterrupts() {
    Machine& m = CurrentMachine();
    while (m.interruptsEnabled) {
        int line = PicAcknowledge();
        if (line < 0) return;
        Registers regs;
        CallHandler(static_cast<uint8_t>(PicVectorBase() + line), regs);
    }
}

void DispatchOnAh(const ServiceTable& table, Registers& regs) {
    ServiceFn fn = table.byFunction[regs.ah()];
    if (fn) fn(regs);
}
