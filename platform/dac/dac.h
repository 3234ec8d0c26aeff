#pragma once
// The VGA's colour registers, written and read straight through the DAC's
// ports: the reader's picture loader and the demo both set them this way.

#include <cstdint>

constexpr uint16_t kDacReadIndex = 0x3C7;
constexpr uint16_t kDacWriteIndex = 0x3C8;
constexpr uint16_t kDacData = 0x3C9;

// One colour register: index, then red, green and blue (6 bits each).
void SetDacEntry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue);
