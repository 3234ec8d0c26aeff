#include "demo/bitmap_font.h"

#include <algorithm>

#include "demo/screen.h"
#include "machine/runtime/files.h"
#include "machine/runtime/program_state.h"

namespace {
constexpr int kGlyphs = 128;
constexpr int kGlyphRows = 20;
constexpr uint16_t kLargestColumn = 15, kLargestRow = kGlyphRows - 1;

struct FontState {
    uint16_t glyphTable[kGlyphs][kGlyphRows] = {};
    uint16_t glyphWidth = 0;   // the largest column drawn
    uint16_t glyphHeight = 0;  // the largest row drawn
    uint8_t charAdvance = 0;
};
FontState state;
[[maybe_unused]] const bool stateKept = RegisterProgramState(state);
}  // namespace

void LoadFont(const std::string& fileName) {
    uint8_t bytes[kGlyphs * kGlyphRows * 2];
    DosFile file;
    OpenFile(file, fileName);
    BlockRead(file, bytes, sizeof bytes);
    CloseFile(file);
    for (int c = 0; c < kGlyphs; ++c)
        for (int r = 0; r < kGlyphRows; ++r) {
            size_t at = (static_cast<size_t>(c) * kGlyphRows + r) * 2;
            state.glyphTable[c][r] = static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
        }
    // A header past the table's 16 columns or 20 rows would read beyond a
    // glyph; such a font is drawn within them.
    state.glyphWidth = std::min(state.glyphTable[0][0], kLargestColumn);
    state.glyphHeight = std::min(state.glyphTable[0][1], kLargestRow);
    state.charAdvance = static_cast<uint8_t>(state.glyphWidth + 2);
}

uint8_t CharAdvance() { return state.charAdvance; }

// Bottom row first, as the glyphs were always drawn.
void DrawGlyph(uint8_t code, int16_t x, int16_t y, uint8_t colour) {
    if (code >= kGlyphs) return;
    for (int r = state.glyphHeight; r >= 0; --r)
        for (int k = 0; k <= state.glyphWidth; ++k)
            if (state.glyphTable[code][r] & (0x8000 >> k))
                PlotPixel(static_cast<int16_t>(x + k), static_cast<int16_t>(y + r), colour);
}

void DrawText(const std::string& text, int16_t x, int16_t y, uint8_t colour) {
    for (size_t k = 0; k < text.size(); ++k)
        DrawGlyph(static_cast<uint8_t>(text[k]), static_cast<int16_t>(x + state.charAdvance * k), y, colour);
}
