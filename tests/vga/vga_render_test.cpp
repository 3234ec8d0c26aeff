// Frames as the monitor shows them: text cells with the ninth column,
// blink and cursor, the screen switched off, the display start, the
// attribute controller's palette and plane enable, and frame sizes.

#include "tests/vga/vga_fixture.h"

namespace {

constexpr uint64_t kFrameNs = 1'000'000'000ull / 70;

class RenderTest : public VgaTest {
  protected:
    // A font whose every glyph row is 10000001b: the eighth column is set,
    // so the ninth shows whether it repeats it.
    static void LoadEdgeFont() {
        std::vector<uint8_t> glyphs(256 * 16, 0x81);
        CopyToMemory(kProgramData, 0, glyphs.data(), glyphs.size());
        Registers regs;
        regs.ax = 0x1110;
        regs.bx = 0x1000;  // 16 bytes per glyph, block 0
        regs.cx = 256;
        regs.dx = 0;
        regs.es = kProgramData;
        regs.bp = 0;
        Intr(0x10, regs);
    }
    static void PutCell(int column, int row, uint8_t ch, uint8_t attribute) {
        uint16_t offset = static_cast<uint16_t>((row * 80 + column) * 2);
        PokeByte(0xB800, offset, ch);
        PokeByte(0xB800, offset + 1, attribute);
    }
    static void HideCursor() { Video(0x0100, 0, 0x2000); }
};

TEST_F(RenderTest, UserFontAndNinthColumnOfLineGraphics) {
    LoadEdgeFont();
    HideCursor();
    const uint8_t chars[] = {'A', 0xBF, 0xC0, 0xC4, 0xDF, 0xE0};
    const bool repeats[] = {false, false, true, true, true, false};
    for (int i = 0; i < 6; ++i) PutCell(i, 0, chars[i], 0x1E);
    Frame f = Render();
    ASSERT_EQ(f.width, 720);
    ASSERT_EQ(f.height, 400);
    uint32_t yellow = Rgb(63, 63, 21), blue = Rgb(0, 0, 42);
    for (int i = 0; i < 6; ++i) {
        int x = i * 9;
        EXPECT_EQ(f.At(x, 5), yellow) << "cell " << i;
        EXPECT_EQ(f.At(x + 1, 5), blue) << "cell " << i;
        EXPECT_EQ(f.At(x + 7, 5), yellow) << "cell " << i;
        EXPECT_EQ(f.At(x + 8, 5), repeats[i] ? yellow : blue) << "cell " << i;
    }
}

TEST_F(RenderTest, BlinkHidesForegroundInItsOffPhaseUnlessBackgroundIsBright) {
    LoadEdgeFont();
    HideCursor();
    PutCell(0, 0, 'X', 0x9E);  // blinking yellow on blue; bright blue background without blink
    uint64_t shown = 2 * kFrameNs, hidden = 20 * kFrameNs;
    EXPECT_EQ(Render(shown).At(0, 0), Rgb(63, 63, 21));
    EXPECT_EQ(Render(hidden).At(0, 0), Rgb(0, 0, 42));
    EXPECT_EQ(Render(hidden).At(1, 0), Rgb(0, 0, 42));

    Video(0x1003, 0x0000);
    EXPECT_EQ(Render(hidden).At(0, 0), Rgb(63, 63, 21));
    EXPECT_EQ(Render(hidden).At(1, 0), Rgb(21, 21, 63));

    Video(0x1003, 0x0001);
    EXPECT_EQ(Render(hidden).At(0, 0), Rgb(0, 0, 42));
}

TEST_F(RenderTest, CursorBlinksOnItsScanLinesAndCanBeHidden) {
    PutCell(3, 2, ' ', 0x07);
    Video(0x0200, 0, 0, 0x0203);  // row 2, column 3
    uint64_t on = 2 * kFrameNs, off = 10 * kFrameNs;
    int x = 3 * 9 + 4, y = 2 * 16;
    uint32_t grey = Rgb(42, 42, 42);
    Frame f = Render(on);
    EXPECT_EQ(f.At(x, y + 12), 0u);
    EXPECT_EQ(f.At(x, y + 13), grey);  // the 8-line shape 6-7 lands on 13-14
    EXPECT_EQ(f.At(x, y + 14), grey);
    EXPECT_EQ(f.At(x, y + 15), 0u);
    EXPECT_EQ(Render(off).At(x, y + 13), 0u);

    Video(0x0100, 0, 0x0007);  // a full block
    EXPECT_EQ(Render(on).At(x, y + 0), grey);
    Video(0x0100, 0, 0x2007);
    EXPECT_EQ(Render(on).At(x, y + 13), 0u);
}

// A live host renders a text screen again only when this value changes
// (or the display does), so it must change exactly when the picture does.
TEST_F(RenderTest, TimedLookChangesExactlyWhenTheTextPictureDoes) {
    struct Case {
        const char* name;
        AdapterKind adapter;
        bool blinks;
        void (*setUp)();
    };
    const Case cases[] = {
        {"cursor blinking", AdapterKind::Vga, true, [] { Video(0x0200, 0, 0, 0x0203); }},
        {"cursor hidden", AdapterKind::Vga, false, [] { HideCursor(); }},
        {"cursor below the screen", AdapterKind::Vga, false, [] { Video(0x0200, 0, 0, 0x1E00); }},
        {"blinking character", AdapterKind::Vga, true,
         [] {
             HideCursor();
             PutCell(5, 5, 'X', 0x9E);
         }},
        {"bit 7 as bright background", AdapterKind::Vga, false,
         [] {
             HideCursor();
             PutCell(5, 5, 'X', 0x9E);
             Video(0x1003, 0x0000);
         }},
        {"monochrome cursor", AdapterKind::Hercules, true, [] {}},
        {"cursor on a screen switched off", AdapterKind::Vga, false, [] { Video(0x1201, 0x0036); }},
        {"cursor and blinking character far apart", AdapterKind::Vga, true,
         [] {
             Video(0x0200, 0, 0, 0x1500);
             PutCell(70, 2, 'X', 0x9E);
         }},
        {"monochrome, cursor hidden, blinking character", AdapterKind::Hercules, true,
         [] {
             HideCursor();
             PokeByte(0xB000, 1, 0x87);
             PokeByte(0xB000, 0, 'X');
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DestroyMachine();
        MachineSettings settings;
        settings.adapter = c.adapter;
        CreateMachine(settings);
        c.setUp();
        uint64_t frameNs = 1'000'000'000'000ull / VgaRefreshMilliHz();
        Frame before = Render(0);
        uint32_t lookBefore = VgaTimedLook(0).phase;
        int changes = 0;
        for (uint64_t n = 1; n <= 40; ++n) {
            Frame now = Render(n * frameNs + frameNs / 2);
            TimedLook timed = VgaTimedLook(n * frameNs + frameNs / 2);
            uint32_t look = timed.phase;
            EXPECT_EQ(now.rgb != before.rgb, look != lookBefore) << "frame " << n;
            Frame rowsOnly = before;  // what a host that draws only the timed rows has
            VgaRenderLines(rowsOnly.rgb.data(), n * frameNs + frameNs / 2, timed.firstLine, timed.lastLine);
            EXPECT_EQ(rowsOnly.rgb, now.rgb) << "frame " << n;
            changes += now.rgb != before.rgb;
            before = now;
            lookBefore = look;
        }
        EXPECT_EQ(changes > 0, c.blinks);
    }
}

TEST_F(RenderTest, ScreenRefreshOffShowsBlack) {
    SetMode(0x13);
    for (uint16_t i = 0; i < 320; ++i) PokeByte(0xA000, i, 0x0F);
    Registers regs = Video(0x1201, 0x0036);
    EXPECT_EQ(regs.al(), 0x12);
    EXPECT_EQ(Render().At(10, 0), 0u);
    Video(0x1200, 0x0036);
    EXPECT_EQ(Render().At(10, 0), Rgb(63, 63, 63));
}

TEST_F(RenderTest, DisplayStartMovesTheMode13PictureByFourPixelsPerStep) {
    SetMode(0x13);
    PokeByte(0xA000, 4, 0x0F);        // (4, 0)
    PokeByte(0xA000, 320 + 8, 0x0C);  // (8, 1)
    Crtc(0x0C, 0x00);
    Crtc(0x0D, 0x01);
    Frame f = Render();
    EXPECT_EQ(f.At(0, 0), Rgb(63, 63, 63));
    EXPECT_EQ(f.At(4, 1), Rgb(63, 21, 21));
    Crtc(0x0D, 80);  // one row
    f = Render();
    EXPECT_EQ(f.At(8, 0), Rgb(63, 21, 21));
    // A mode set puts the start back.
    SetMode(0x13);
    PokeByte(0xA000, 4, 0x0F);
    EXPECT_EQ(Render().At(4, 0), Rgb(63, 63, 63));
}

TEST_F(RenderTest, DisplayStartScrollsText) {
    HideCursor();
    LoadEdgeFont();
    PutCell(0, 1, 'A', 0x4F);
    Crtc(0x0C, 0x00);
    Crtc(0x0D, 80);
    EXPECT_EQ(Render().At(0, 0), Rgb(63, 63, 63));
}

TEST_F(RenderTest, AttributePortsRemapColoursAndMaskPlanes) {
    SetMode(0x12);
    Sequencer(0x02, 0x0F);
    PokeByte(0xA000, 0, 0xFF);  // colour 15 across eight pixels
    Attribute(0x0F, 0x01);      // colour 15 shows DAC register 1
    EXPECT_EQ(Render().At(0, 0), Rgb(0, 0, 42));
    Attribute(0x12, 0x06);  // planes 1 and 2 only: colour 6
    EXPECT_EQ(Render().At(0, 0), Rgb(42, 21, 0));
    // While the CPU holds the palette (index written without bit 5) the screen shows the border.
    PortIn(0x3DA);
    PortOut(0x3C0, 0x00);
    EXPECT_EQ(Render().At(0, 0), 0u);
}

struct SizeCase {
    uint8_t mode;
    int width, height;
    uint32_t refreshMilliHz;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << ModeName(c.mode); }

class FrameSizeTest : public VgaTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(FrameSizeTest, ModeGivesFrameSizeAndRefresh) {
    const SizeCase& c = GetParam();
    SetMode(c.mode);
    FrameSize size = VgaFrameSize();
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
    EXPECT_EQ(VgaRefreshMilliHz(), c.refreshMilliHz);
    EXPECT_EQ(VgaIsTextMode(), c.mode == 0x03);
    Frame f = Render();
    EXPECT_EQ(f.rgb[static_cast<size_t>(c.width) * c.height - 1], 0u);  // cleared, all drawn
    EXPECT_EQ(f.rgb[static_cast<size_t>(c.width) * c.height], 0xDEADBEEFu);
}

INSTANTIATE_TEST_SUITE_P(Modes, FrameSizeTest,
                         ::testing::Values(SizeCase{0x03, 720, 400, 70000}, SizeCase{0x0D, 320, 200, 70000},
                                           SizeCase{0x10, 640, 350, 70000}, SizeCase{0x11, 640, 480, 60000},
                                           SizeCase{0x12, 640, 480, 60000}, SizeCase{0x13, 320, 200, 70000}),
                         [](const auto& testCase) { return ModeName(testCase.param.mode); });

TEST_F(RenderTest, Mode0DAndMode10UseTheirOwnPalettes) {
    SetMode(0x0D);
    Sequencer(0x02, 0x0F);
    PokeByte(0xA000, 40, 0xFF);  // row 1 of a 40-byte-wide screen, colour 15
    EXPECT_EQ(Render().At(0, 1), Rgb(63, 63, 63));
    SetMode(0x10);
    Sequencer(0x02, 0x06);
    PokeByte(0xA000, 80 * 349, 0x80);  // colour 6 at the last row's first pixel
    EXPECT_EQ(Render().At(0, 349), Rgb(42, 21, 0));
}

}  // namespace
