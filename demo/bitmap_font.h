#pragma once
// The demo's own bitmap font: 128 glyphs of up to 16 x 20 pixels from
// "5x6.fon", drawn pixel by pixel over whatever the screen shows.

#include <cstdint>
#include <string>

// Reads the 2560 words of the table; the first two are the largest column
// and row drawn. A missing file stops with 2, a short one with 100.
void LoadFont(const std::string& fileName);
// Codes 128 to 255 have no glyph and draw nothing.
void DrawGlyph(uint8_t code, int16_t x, int16_t y, uint8_t colour);
// One character every charAdvance pixels, from (x, y) to the right.
void DrawText(const std::string& text, int16_t x, int16_t y, uint8_t colour);
uint8_t CharAdvance();

// The four lines of the scroller, through a window of 15 characters at
// y = 72, from x = 181 to the right.
void RunScroller();
