#pragma once
// The I/O port space. Devices claim their ports; a port nobody claims reads
// FFh and ignores writes, as an empty ISA bus does.

#include <cstdint>

uint8_t PortIn(uint16_t port);
void PortOut(uint16_t port, uint8_t value);
uint16_t PortInWord(uint16_t port);
void PortOutWord(uint16_t port, uint16_t value);  // low byte to port, high byte to port + 1

using PortReadFn = uint8_t (*)(uint16_t port);
using PortWriteFn = void (*)(uint16_t port, uint8_t value);
// Either function may be null: that direction stays unclaimed.
void ClaimPorts(uint16_t first, uint16_t last, PortReadFn read, PortWriteFn write);
