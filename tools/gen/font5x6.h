#pragma once
// "5x6.fon": the intro's bitmap font. 128 glyphs of 20 rows of 16 bits
// (bit 15 the leftmost pixel); the first two words double as the header
// (largest column 3, largest row 5), so each glyph is 4 x 6 pixels and
// characters stand 5 pixels apart.

#include <cstdint>
#include <vector>

#include "tools/writers/indexed_image.h"

inline constexpr int kFontGlyphs = 128;
inline constexpr int kFontRowsPerGlyph = 20;
inline constexpr uint16_t kFontGlyphWidth = 3;   // largest column drawn
inline constexpr uint16_t kFontGlyphHeight = 5;  // largest row drawn

std::vector<uint8_t> EncodeFont5x6();
GeneratedFile MakeFont5x6();
