// The BIOS's own timer handler: 18.2 ticks a second into 0040:006C.
#include "machine/bios/bios.h"
#include "machine/bios/bios_data.h"
#include "machine/core/interrupts.h"
#include "machine/core/memory.h"
#include "machine/core/ports.h"
#include "machine/pc_numbers.h"
#include "machine/pic/pic.h"

static void TimerInterrupt(Registers& regs) {
    uint32_t ticks = BdaWord(kBdaTimerTicks) | (static_cast<uint32_t>(BdaWord(kBdaTimerTicks + 2)) << 16);
    if (++ticks >= kTicksPerDay) {
        ticks = 0;
        SetBdaByte(kBdaTimerOverflow, 1);
    }
    SetBdaWord(kBdaTimerTicks, ticks & 0xFFFF);
    SetBdaWord(kBdaTimerTicks + 2, static_cast<uint16_t>(ticks >> 16));
    Intr(kUserTimerInterrupt, regs);  // the user timer hook, empty unless a program takes it
    PortOut(kPicCommandPort, kPicEndOfInterrupt);
}

static void EmptyHook(Registers&) {}

void InstallTimerBios() {
    SetIntVec(kTimerInterrupt, TimerInterrupt);
    SetIntVec(kUserTimerInterrupt, EmptyHook);
}
