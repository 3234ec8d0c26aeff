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
    // Channel 0's next tick after its startNs, and the period it grows by,
    // each as whole nanoseconds and a remainder in units of 1/kPitClockHz ns.
    uint64_t nextTickOffsetNs = 0;
    uint32_t nextTickRemainder = 0;
    uint64_t tickPeriodNs = 0;
    uint32_t tickPeriodRemainder = 0;
    uint8_t portB = 0;
    Timer2Listener timer2Listener = nullptr;
};
