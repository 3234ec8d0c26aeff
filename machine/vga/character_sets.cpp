// Character sets: the adapter's own in three heights, and glyphs loaded
// into plane 2, where the text modes read them. A block holds 256 glyphs
// of 32 bytes; blocks 0-3 start every 16 KiB, blocks 4-7 8 KiB after them.

#include "machine/vga/fonts.h"
#include "machine/vga/vga.h"
#include "machine/vga/vga_bios.h"
#include "machine/vga/vga_state.h"

const uint8_t* VgaRomFont(int charHeight) {
    if (charHeight <= 8) return kFont8x8;
    if (charHeight <= 14) return kFont8x14;
    return kFont8x16;
}

uint32_t FontBlockBase(int block) { return static_cast<uint32_t>(((block & 3) << 14) | ((block & 4) << 11)); }

void VgaLoadFont(const uint8_t* glyphs, int first, int count, int bytesPerGlyph, int block) {
    auto& plane = Vga().planes[2];
    uint32_t base = FontBlockBase(block);
    int rows = bytesPerGlyph < 0 ? 0 : (bytesPerGlyph > 32 ? 32 : bytesPerGlyph);
    for (int i = 0; i < count; ++i) {
        uint32_t glyph = base + ((first + i) & 0xFF) * kFontGlyphStride;
        for (int row = 0; row < rows; ++row) plane[glyph + row] = glyphs[i * bytesPerGlyph + row];
    }
}
