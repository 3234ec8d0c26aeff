#pragma once
// The adapter's own character sets, code page 437 layout: glyph c occupies
// rows c*height .. c*height+height-1, one byte per row, the top row first,
// bit 7 the leftmost pixel. The BIOS loads the 8x16 set for the VGA's text
// mode and the 8x14 set for the 350-line ones, and draws the teletype of the
// graphics modes with the 8x8 set, which the graphics library also uses for
// its default text.

#include <cstdint>

extern const uint8_t kFont8x16[256 * 16];
extern const uint8_t kFont8x14[256 * 14];
extern const uint8_t kFont8x8[256 * 8];
