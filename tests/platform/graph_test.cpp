// The graphics library on the modelled VGA: results, pixels, write modes,
// fill patterns and text, checked through pixel reads and the adapter's
// own memory.
#include "platform/graph/graph.h"

#include "machine/bios/bios_data.h"
#include "tests/machine/machine_fixture.h"

namespace {

// Each test starts in VGA high mode and fails at once if the start is not reported as OK; Area
// returns pixels row by row, both corners included.
class GraphTest : public MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        GraphStart(kVgaDriver, kVgaHighMode, "");
        ASSERT_EQ(GraphResult(), kGraphOk);
    }
    std::vector<int> Area(int x1, int y1, int x2, int y2) {
        std::vector<int> pixels;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) pixels.push_back(ReadPixel(x, y));
        return pixels;
    }
};

TEST_F(GraphTest, StartSetsMode12hAndReturnsToTheTextModeBefore) {
    EXPECT_EQ(PeekByte(kBiosDataSegment, kBdaVideoMode), 0x12);
    EXPECT_EQ(GraphResult(), kGraphOk);
    // Starting again while already started must still report OK.
    GraphStart(kVgaDriver, kVgaHighMode, "");  // again, while started
    EXPECT_EQ(GraphResult(), kGraphOk);
    GraphRestoreTextMode();
    EXPECT_EQ(PeekByte(kBiosDataSegment, kBdaVideoMode), 0x03);
    // A second shutdown after the first must have no effect.
    GraphShutDown();
    GraphShutDown();  // harmless
}

TEST_F(GraphTest, PixelsReadBackInEveryColour) {
    // One pixel of each of the 16 colours, in columns 100-115 of row 50.
    for (int colour = 0; colour < 16; ++colour) PutPixel(100 + colour, 50, colour);
    for (int colour = 0; colour < 16; ++colour) EXPECT_EQ(ReadPixel(100 + colour, 50), colour);
    EXPECT_EQ(ReadPixel(99, 50), 0);
}

TEST_F(GraphTest, ExclusiveOrLinesDrawnTwiceLeaveTheScreenAsItWas) {
    SetFillStyle(FillPattern::Solid, 15);
    // The white bar lies inside the compared area; the area's rim stays black, so XOR draws colour
    // 4 there.
    FillBar(40, 220, 330, 240);
    SetDrawColour(4);
    FillBar(10, 10, 20, 20);
    std::vector<int> before = Area(30, 215, 340, 245);
    SetWriteMode(WriteMode::Xor);
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 228; y <= 238; ++y) DrawLine(43, y, 315, y);
        DrawLine(35, 215, 300, 245);
        // Checked only after the first pass: white XOR red, 15 ^ 4 = 11; the second pass must undo
        // every pixel again.
        if (pass == 0) {
            EXPECT_EQ(ReadPixel(100, 230), 15 ^ 4);
        }
    }
    EXPECT_EQ(Area(30, 215, 340, 245), before);
}

TEST_F(GraphTest, LinesIncludeBothEnds) {
    SetDrawColour(7);
    DrawLine(5, 5, 5, 9);
    // Drawn right to left, to show that direction does not drop either end.
    DrawLine(20, 30, 10, 30);
    EXPECT_EQ(ReadPixel(5, 4), 0);
    EXPECT_EQ(ReadPixel(5, 5), 7);
    EXPECT_EQ(ReadPixel(5, 9), 7);
    EXPECT_EQ(ReadPixel(5, 10), 0);
    EXPECT_EQ(ReadPixel(10, 30), 7);
    EXPECT_EQ(ReadPixel(20, 30), 7);
    EXPECT_EQ(ReadPixel(21, 30), 0);
}

TEST_F(GraphTest, BackSlashBarHasColourOnDiagonalsAndBlackBetween) {
    SetFillStyle(FillPattern::Solid, 15);
    FillBar(0, 0, 63, 31);
    // LightBackSlash puts colour 3 on the pattern's bits and colour 0 between them, not the white
    // beneath, over the 80 pixels of the 10-by-8 bar.
    SetFillStyle(FillPattern::LightBackSlash, 3);
    FillBar(30, 10, 39, 17);
    int lit = 0, black = 0;
    for (int y = 10; y <= 17; ++y) {
        for (int x = 30; x <= 39; ++x) {
            int c = ReadPixel(x, y);
            ASSERT_TRUE(c == 3 || c == 0) << x << "," << y;
            (c == 3 ? lit : black)++;
            // A lit pixel's lower-right neighbour is lit too: back-slash lines.
            if (c == 3 && x < 39 && y < 17) {
                EXPECT_EQ(ReadPixel(x + 1, y + 1), 3);
            }
        }
    }
    EXPECT_GT(lit, 10);
    EXPECT_GT(black, lit);
    EXPECT_EQ(ReadPixel(29, 10), 15);  // corners included, nothing beyond
    EXPECT_EQ(ReadPixel(40, 17), 15);
    EXPECT_EQ(ReadPixel(35, 18), 15);
}

TEST_F(GraphTest, EmptyFillUsesColourZero) {
    SetFillStyle(FillPattern::Solid, 9);
    FillBar(0, 0, 20, 20);
    // An Empty fill paints colour 0 whatever colour is given with it.
    SetFillStyle(FillPattern::Empty, 9);
    FillBar(2, 2, 11, 9);
    EXPECT_EQ(ReadPixel(2, 2), 0);
    EXPECT_EQ(ReadPixel(11, 9), 0);
    EXPECT_EQ(ReadPixel(12, 9), 9);
}

TEST_F(GraphTest, TextSetsOnlyItsOwnPixels) {
    SetFillStyle(FillPattern::Solid, 15);
    FillBar(40, 225, 120, 245);
    SetDrawColour(4);
    SetTextStyle(kDefaultFont, kHorizontal, 1);
    // The default font is 8 by 8: "Vorwort" covers columns 45-100 and rows 230-237, and every red
    // pixel must lie inside that box.
    DrawText(45, 230, "Vorwort");
    int text = 0, other = 0;
    for (int y = 225; y <= 245; ++y) {
        for (int x = 40; x <= 120; ++x) {
            int c = ReadPixel(x, y);
            if (c == 4) {
                ++text;
                EXPECT_TRUE(x >= 45 && x < 45 + 7 * 8 && y >= 230 && y < 238) << x << "," << y;
            } else {
                EXPECT_EQ(c, 15);
                ++other;
            }
        }
    }
    EXPECT_GT(text, 60);
}

TEST_F(GraphTest, DrawingLeavesTheAdapterToPlainPlaneWrites) {
    SetFillStyle(FillPattern::Solid, 5);
    FillBar(0, 0, 15, 0);
    SetDrawColour(9);
    DrawLine(0, 0, 15, 0);
    // What a picture loader does: one plane at a time through the map mask.
    PortOut(0x3C4, 2);
    PortOut(0x3C5, 0x02);
    // Bit 7 is the leftmost pixel: 0xF0 sets plane 1 for pixels 0-3 and clears it for pixels 4-7,
    // so pixel 0 becomes 9 | 2 = 11 and pixel 7 stays 9.
    PokeByte(0xA000, 0, 0xF0);
    // Re-enables all four planes before the reads.
    PortOut(0x3C5, 0x0F);
    EXPECT_EQ(ReadPixel(0, 0), 9 | 2);
    EXPECT_EQ(ReadPixel(7, 0), 9 & ~2);
}

TEST(GraphMessages, TextsByResultCode) {
    EXPECT_EQ(GraphErrorText(0), "No error");
    EXPECT_EQ(GraphErrorText(-2), "Graphics hardware not detected");
    EXPECT_EQ(GraphErrorText(-3), "Device driver file not found (EGAVGA.BGI)");
    EXPECT_EQ(GraphErrorText(-10), "Invalid graphics mode for selected driver");
    EXPECT_EQ(GraphErrorText(-18), "Invalid version");
    // A code with no text of its own falls back to "Graphics error (n)".
    EXPECT_EQ(GraphErrorText(-15), "Graphics error (-15)");
}

TEST(GraphDetection, NoVgaIsReportedAsMinusTwo) {
    MachineSettings settings;
    // An EGA adapter, so the VGA driver must not be found.
    settings.adapter = AdapterKind::Ega;
    CreateMachine(settings);
    GraphStart(kVgaDriver, kVgaHighMode, "");
    EXPECT_EQ(GraphResult(), kGraphNotDetected);
    EXPECT_EQ(GraphResult(), kGraphOk);  // reading the result clears it
    DestroyMachine();
}

}  // namespace
