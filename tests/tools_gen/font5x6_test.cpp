// The intro's font file: its header words, one glyph, and the cell bounds
// that keep every glyph inside the 4 x 6 pixels the scroller steps by.

#include "tools/gen/font5x6.h"

#include <gtest/gtest.h>

namespace {

uint16_t Row(const std::vector<uint8_t>& file, int glyph, int row) {
    const size_t at = (static_cast<size_t>(glyph) * kFontRowsPerGlyph + row) * 2;
    return static_cast<uint16_t>(file[at] | file[at + 1] << 8);
}

}  // namespace

TEST(Font5x6, FileHasTheSizeAndHeaderTheIntroReads) {
    const GeneratedFile font = MakeFont5x6();
    EXPECT_EQ(font.name, "5x6.fon");
    ASSERT_EQ(font.bytes.size(), 5120u);
    EXPECT_EQ(Row(font.bytes, 0, 0), 3);  // largest column
    EXPECT_EQ(Row(font.bytes, 0, 1), 5);  // largest row
}

TEST(Font5x6, GlyphRowsHaveLeftmostPixelInBit15) {
    const std::vector<uint8_t> font = EncodeFont5x6();
    const uint16_t expectedA[6] = {0x6000, 0x9000, 0xF000, 0x9000, 0x9000, 0};  // .##. #..# ####
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(Row(font, 'A', row), expectedA[row]) << "row " << row;
    }
    EXPECT_EQ(Row(font, 'p', 5), 0x8000);  // the descender sits in the last row
}

TEST(Font5x6, EveryPrintableCharacterHasAGlyphInsideItsCell) {
    const std::vector<uint8_t> font = EncodeFont5x6();
    for (int code = 1; code < kFontGlyphs; ++code) {
        bool inked = false;
        for (int row = 0; row < kFontRowsPerGlyph; ++row) {
            const uint16_t bits = Row(font, code, row);
            EXPECT_EQ(bits & 0x0FFF, 0) << "glyph " << code << " wider than 4 pixels";
            if (row > kFontGlyphHeight) {
                EXPECT_EQ(bits, 0) << "glyph " << code << " taller than 6 rows";
            }
            inked = inked || bits != 0;
        }
        const bool printable = code > ' ' && code < 0x7F;
        if (printable) {
            EXPECT_TRUE(inked) << "no glyph for '" << static_cast<char>(code) << "'";
        } else if (code != 0x7F) {
            EXPECT_FALSE(inked) << "glyph " << code;
        }
    }
}
