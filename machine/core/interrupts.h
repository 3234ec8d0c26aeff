#pragma once
// Interrupt vectors hold handler functions; hardware interrupts reach them
// through the interrupt controller at safe points, software interrupts
// through Intr. The handler runs with interrupts disabled, as after the
// CPU's own entry, and the flag is put back when it returns.

#include <cstdint>

#include "machine/core/registers.h"

using InterruptHandler = void (*)(Registers& regs);

InterruptHandler GetIntVec(uint8_t vector);
void SetIntVec(uint8_t vector, InterruptHandler handler);

// The software interrupt instruction: a service call of the BIOS, DOS or
// the mouse driver.
void Intr(uint8_t vector, Registers& regs);

void DisableInterrupts();
void EnableInterrupts();
bool InterruptsEnabled();

// True while a hardware interrupt's handler runs.
bool InHardwareInterrupt();

// A stop that the host asks for (window closed, time limit) waits until no
// hardware interrupt handler runs, so that a handler is never cut off
// before its end of interrupt; then the next safe point carries it out.
void RequestStop(int exitCode);
// After a stop has unwound the program: no handler runs any more, the
// controller has nothing in service, and the stop handlers get ten machine
// seconds before the run is ended anyway.
void ResetInterruptStateAfterStop();

// A service table for one software interrupt: a small handler per function
// number, so that no service is one long switch.
using ServiceFn = void (*)(Registers& regs);
struct ServiceTable {
    ServiceFn byFunction[256] = {};
};
// Runs the handler for AH (or does nothing for a function the table lacks).
void DispatchOnAh(const ServiceTable& table, Registers& regs);
