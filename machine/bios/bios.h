#pragma once
// The BIOS of the modelled PC: its own handlers for the timer (08h) and the
// keyboard (09h), and the services 10h (video), 16h (keyboard) and 33h (the
// mouse driver, which DOS would load). Hardware lives in its own modules.

#include <cstdint>

#include "machine/pc_numbers.h"

// Fills the BIOS data area and the vector table as after boot and DOS.
void InstallBios();

void InstallTimerBios();     // int 08h
void InstallKeyboardBios();  // int 09h and 16h
void InstallVideoBios();     // int 10h
void InstallMouseDriver();   // int 33h

// Direct BIOS-side access to the data area, without cost: for the BIOS's
// own bookkeeping and for hosts reading state.
uint8_t BdaByte(uint16_t offset);
uint16_t BdaWord(uint16_t offset);
void SetBdaByte(uint16_t offset, uint8_t value);
void SetBdaWord(uint16_t offset, uint16_t value);
