#pragma once
// Private to the machine: the controller's state, and the questions the
// clock and the timer put to it at every interrupt, inline.
#include <bit>
#include <cstdint>

#include "machine/core/machine_state.h"

struct PicState {
    uint8_t requests = 0;   // IRR
    uint8_t inService = 0;  // ISR
    uint8_t mask = 0;       // IMR: bit set = line masked
    uint8_t vectorBase = 0x08;
    bool readInService = false;  // OCW3 selects what port 20h reads
};

inline PicState& Pic() { return *CurrentMachine().devices.pic; }

inline void PicRaise(int line) {
    Pic().requests |= static_cast<uint8_t>(1 << line);
    RequestInterruptCheck();
}

// Requests on unmasked lines, whether or not a line in service holds them.
inline uint8_t PicWaitingRequests() { return Pic().requests & static_cast<uint8_t>(~Pic().mask); }

// The highest-priority request that may be delivered now, marked in
// service; -1 when there is none.
inline int PicAcknowledge() {
    PicState& pic = Pic();
    unsigned waiting = pic.requests & static_cast<uint8_t>(~pic.mask);
    if (waiting == 0) return -1;
    int line = std::countr_zero(waiting);
    // A line in service holds back itself and every lower priority.
    if (pic.inService != 0 && std::countr_zero(static_cast<unsigned>(pic.inService)) <= line) return -1;
    uint8_t bit = static_cast<uint8_t>(1 << line);
    pic.requests &= static_cast<uint8_t>(~bit);
    pic.inService |= bit;
    return line;
}

inline uint8_t PicVectorBase() { return Pic().vectorBase; }
