#pragma once
// Private to the interrupt controller.
#include <cstdint>

struct PicState {
    uint8_t requests = 0;   // IRR
    uint8_t inService = 0;  // ISR
    uint8_t mask = 0;       // IMR: bit set = line masked
    uint8_t vectorBase = 0x08;
    bool readInService = false;  // OCW3 selects what port 20h reads
};
