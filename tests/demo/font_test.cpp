// The bitmap font: the issue's font, drawing and erasing over a picture,
// a header past the table's limits, and missing or short files.
#include "demo/bitmap_font.h"
#include "demo/screen.h"
#include "machine/machine.h"
#include "tests/demo/demo_fixture.h"

namespace {

using FontTest = DemoMachineTest;

// Builds a 5120-byte font. Width and height are little-endian words at bytes 0 and 2, and each
// character has 20 row words. The rows of 'A' (65) therefore start at byte 65 * 20 * 2 = 2600, and
// all of them are set to glyphA.
std::vector<uint8_t> FontFile(uint16_t width, uint16_t height, uint16_t glyphA) {
    std::vector<uint8_t> file(5120, 0);
    file[0] = static_cast<uint8_t>(width), file[1] = static_cast<uint8_t>(width >> 8);
    file[2] = static_cast<uint8_t>(height), file[3] = static_cast<uint8_t>(height >> 8);
    for (int r = 0; r < 20; ++r) {
        file[('A' * 20 + r) * 2] = static_cast<uint8_t>(glyphA);
        file[('A' * 20 + r) * 2 + 1] = static_cast<uint8_t>(glyphA >> 8);
    }
    return file;
}

TEST_F(FontTest, PresentsCoversX135To173) {
    CopyIssueFiles(dir.path);
    ASSERT_EQ(Run([] {
                  SetVideoMode(0x13);
                  LoadFont("5x6.fon");
                  DrawText("presents", 135, 130, 4);
              }),
              0)
        << errorText;
    // The bounds start outside the screen, so the first lit pixel sets all four.
    int left = 320, right = -1, top = 200, bottom = -1;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (Pixel(x, y) != 0) {
                EXPECT_EQ(Pixel(x, y), 4);
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    EXPECT_EQ(left, 135);
    EXPECT_EQ(right, 173);
    // The glyphs must fall within rows 130 to 135, six rows from the given y.
    EXPECT_GE(top, 130);
    EXPECT_LE(bottom, 135);
}

// Erasing paints the glyphs' own pixels in colour 0 and nothing else.
TEST_F(FontTest, TextDrawnAndErasedLeavesBlackOnlyWhereItsPixelsWere) {
    CopyIssueFiles(dir.path);
    static size_t drawn;
    ASSERT_EQ(Run([] {
                  SetVideoMode(0x13);
                  // Colour 6 fills the screen, so only the erase's zeros show up as black.
                  FillMemory(kGraphicsSegment, 0, 6, 64000);
                  LoadFont("5x6.fon");
                  DrawText("KV8 rules", 40, 50, 12);
                  // Counts the drawn pixels inside the box that the text occupies.
                  drawn = 0;
                  for (int y = 50; y < 56; ++y)
                      for (int x = 40; x < 90; ++x) drawn += PeekByte(kGraphicsSegment, 320 * y + x) == 12;
                  // Drawing the same text in colour 0 is the erase.
                  DrawText("KV8 rules", 40, 50, 0);
              }),
              0);
    size_t black = 0, other = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            uint8_t p = Pixel(x, y);
            black += p == 0;
            other += p != 0 && p != 6;
        }
    EXPECT_GT(drawn, 20u);
    // Black equals drawn only if the erase hits exactly the pixels the draw set.
    EXPECT_EQ(black, drawn);
    EXPECT_EQ(other, 0u);
}

// A header past 16 columns or 20 rows is held to them, so no glyph is
// read beyond its rows.
TEST_F(FontTest, AHeaderPastTheTableIsHeldToIt) {
    // The header asks for 40 columns and 300 rows, with every bit of 'A' lit.
    WriteDriveFile("wide.fon", FontFile(40, 300, 0xFFFF));
    static uint8_t advance;
    ASSERT_EQ(Run([] {
                  SetVideoMode(0x13);
                  LoadFont("wide.fon");
                  advance = CharAdvance();
                  DrawText("AA", 10, 10, 3);
              }),
              0)
        << errorText;
    // The width is held to 16, plus one pixel of gap, giving 17.
    EXPECT_EQ(advance, 17);
    size_t count = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) count += Pixel(x, y) == 3;
    // Two glyphs, each 16 by 20 and fully lit, and no pixel beyond the held rows.
    EXPECT_EQ(count, 2u * 16u * 20u);
    // The second 'A' starts at x 27, and its last held row is y 29.
    EXPECT_EQ(Pixel(10 + 17, 10 + 19), 3);
    // x 26 is the gap column between the two glyphs.
    EXPECT_EQ(Pixel(10 + 16, 10), 0);
}

TEST_F(FontTest, AMissingOrShortFontStops) {
    // The lambda is static so that the capture-free bodies handed to Run can call it.
    static auto load = [] { LoadFont("5x6.fon"); };
    EXPECT_EQ(Run([] { load(); }), 2);
    WriteDriveFile("5x6.fon", std::vector<uint8_t>(5119, 0));
    // One byte short of the 5120-byte table stops with 100. A missing file, above, stops with 2.
    EXPECT_EQ(Run([] { load(); }), 100);
    EXPECT_NE(errorText.find("Runtime error 100 at "), std::string::npos) << errorText;
}

}  // namespace
