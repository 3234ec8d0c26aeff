// Text in the library's default 8x8 font.
#include "machine/vga/fonts.h"
#include "platform/graph/graph_state.h"

// Font and direction are ignored; sizes below 1 become 1.
void SetTextStyle(int, int, int size) { Graph().textSize = size < 1 ? 1 : size; }

namespace {

// One glyph row at full size: its 8 pixels fall into at most two bytes.
void GlyphRow(int x, int y, uint8_t bits, int colour) {
    if (bits == 0 || y < 0 || y >= kScreenHeight) return;
    // A row at x = 13 has shift 5 and left 8: its top three pixels go into the byte at 8, the
    // other five, shifted left by 3, into the byte at 16.
    int shift = x & 7;
    int left = x & ~7;
    if (left >= 0 && left < kScreenWidth) PlaneWriteBits(left, y, static_cast<uint8_t>(bits >> shift), colour, false);
    if (shift && left + 8 >= 0 && left + 8 < kScreenWidth)
        PlaneWriteBits(left + 8, y, static_cast<uint8_t>(bits << (8 - shift)), colour, false);
}

void PutScaledPixel(int x, int y, int colour) {
    if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return;
    PlaneWriteBits(x, y, static_cast<uint8_t>(0x80 >> (x & 7)), colour, false);
}

}  // namespace

void DrawText(int x, int y, const std::string& text) {
    const int size = Graph().textSize, colour = Graph().colour;
    BeginDrawing();
    for (unsigned char c : text) {
        // Each character indexes eight font bytes, one per row, the leftmost pixel in the top bit.
        const uint8_t* glyph = &kFont8x8[c * 8];
        for (int row = 0; row < 8; ++row) {
            // At negative x the pixel path is taken even at size 1, and it clips each pixel on its
            // own.
            if (size == 1 && x >= 0) {
                GlyphRow(x, y + row, glyph[row], colour);
                continue;
            }
            for (int column = 0; column < 8; ++column)
                if (glyph[row] & (0x80 >> column))
                    for (int dy = 0; dy < size; ++dy)
                        for (int dx = 0; dx < size; ++dx)
                            PutScaledPixel(x + column * size + dx, y + row * size + dy, colour);
        }
        // Advances by the scaled width even for characters drawn off the screen.
        x += 8 * size;
    }
    EndDrawing();
}
