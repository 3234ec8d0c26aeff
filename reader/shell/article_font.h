#pragma once
// The magazine's own 8x16 character set for its text screens, a bold design
// in the code page 437 layout: glyph c is bytes 16c .. 16c+15, one byte per
// row, the top row first, bit 7 the leftmost pixel.

#include <cstdint>

extern const uint8_t articleFont[4096];
