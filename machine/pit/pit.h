#pragma once
// The interval timer (8253/8254) at ports 40h-43h and the gate bits of
// port 61h. Channel 0's count sets the rate of IRQ 0; channel 2 drives the
// speaker, and in mode 0 with one-byte counts each count written is one
// step of the speaker's output level.

#include <cstdint>

constexpr uint16_t kPitChannel0Port = 0x40;
constexpr uint16_t kPitChannel2Port = 0x42;
constexpr uint16_t kPitControlPort = 0x43;
constexpr uint16_t kSystemControlPortB = 0x61;  // bit 0: timer 2 gate, bit 1: speaker data
constexpr uint32_t kPitClockHz = 1193180;

void InitPit();
// Channel 0's period in PIT clocks (65536 for a count of 0).
uint32_t PitChannel0Period();
// The rate of IRQ 0 in millihertz, for reports.
uint64_t PitChannel0RateMilliHz();

// Channel 2 in mode 0: told every count written, with its machine time.
using Timer2Listener = void (*)(uint16_t count, uint8_t portB, uint64_t timeNs);
void SetTimer2Listener(Timer2Listener listener);
uint8_t PitPortB();
