#pragma once
// The timer handlers that play a module: one output sample per interrupt,
// the four channels mixed into 8 bits (two sides in stereo), and a
// sequencer tick about 50 times a second.

#include <cstdint>

#include "machine/core/registers.h"

constexpr uint16_t kSpeakerPort = 0x42;  // a port value meaning "the PC speaker"

struct MixerState {
    uint16_t timerDivisor = 0;       // PIT clocks per output sample
    uint32_t stepConstant = 0;       // 768 * timerDivisor: step = stepConstant / period
    uint16_t interruptsPerTick = 0;  // 23850 / timerDivisor: about 50 ticks a second
    uint16_t tickCountdown = 0;      // interrupts left until the next tick
    uint16_t firstPort = 0;          // mono, or the left side
    uint16_t secondPort = 0;         // the right side; 0 in mono
    bool stereo = false;
    uint8_t speakerTable[256] = {};  // speaker pulse length for each output value
};

extern MixerState mixer;

// A Sound Blaster's DSP write port: base + 0Ch for a base 200h..2F0h.
inline bool IsDspWritePort(uint16_t port) { return (port & 0x0F0F) == 0x020C; }

void BuildSpeakerTable();

// The handlers for interrupt 08h.
void TimerHandlerMono(Registers& regs);
void TimerHandlerStereo(Registers& regs);
