#pragma once
// Private to the interval timer.
#include <cstdint>

#include "machine/pit/pit.h"

struct PitChannel {
    uint32_t reload = 0x10000;  // the count in force; 0 written means 65536
    uint8_t mode = 3;
    uint8_t access = 3;  // 1: low byte, 2: high byte, 3: low then high
    bool waitingHighByte = false;
    uint8_t pendingLow = 0;
    bool latched = false;
    uint16_t latchValue = 0;
    bool readHighNext = false;
    uint64_t startNs = 0;  // when the current count was loaded
};

struct PitState {
    PitChannel channel[3];
    uint64_t ticksSinceStart = 0;  // channel 0 periods since startNs
    uint8_t portB = 0;
    Timer2Listener timer2Listener = nullptr;
};
