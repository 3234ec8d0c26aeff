#pragma once
// The I/O port space. Devices claim their ports; a port nobody claims reads
// FFh and ignores writes, as an empty ISA bus does.

#include <cstdint>

#include "machine/core/clock.h"

using PortReadFn = uint8_t (*)(uint16_t port);
using PortWriteFn = void (*)(uint16_t port, uint8_t value);
// Either function may be null: that direction stays unclaimed.
void ClaimPorts(uint16_t first, uint16_t last, PortReadFn read, PortWriteFn write);

// The current machine's port tables, for the inline accesses below: a
// timer handler makes several port calls for each sample it plays, and
// each is then a compare, one indirect call and an addition.
extern PortReadFn* portReadTable;
extern PortWriteFn* portWriteTable;

// The display adapters' registers lie at 3B0h-3DFh; a write there may
// change the picture.
inline bool IsDisplayPort(uint16_t port) { return port >= 0x3B0 && port <= 0x3DF; }
void NoteDisplayPortWrite();

inline uint8_t PortIn(uint16_t port) {
    SafePoint();
    uint8_t value = portReadTable[port](port);
    ChargeNs(Costs().portAccessNs);
    return value;
}

inline void PortOut(uint16_t port, uint8_t value) {
    SafePoint();
    if (IsDisplayPort(port)) NoteDisplayPortWrite();
    portWriteTable[port](port, value);
    ChargeNs(Costs().portAccessNs);
}

uint16_t PortInWord(uint16_t port);
void PortOutWord(uint16_t port, uint16_t value);  // low byte to port, high byte to port + 1
