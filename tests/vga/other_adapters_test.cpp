// The EGA and the monochrome graphics card through their ports, interrupt
// 10h, memory and frames: what differs from the VGA.

#include "machine/bios/bios_data.h"
#include "tests/vga/vga_fixture.h"

namespace {

class OtherAdapterTest : public VgaTest {
  protected:
    void SetUp() override {}
    static void Start(AdapterKind kind) {
        MachineSettings settings;
        settings.adapter = kind;
        CreateMachine(settings);
    }
    static uint8_t Mode() { return PeekByte(kBiosDataSegment, kBdaVideoMode); }
};

TEST_F(OtherAdapterTest, EgaTextIs640x350InCellsOf14LinesAndIgnoresVgaModes) {
    Start(AdapterKind::Ega);
    EXPECT_EQ(VgaFrameSize().width, 640);
    EXPECT_EQ(VgaFrameSize().height, 350);
    EXPECT_EQ(PeekByte(kBiosDataSegment, kBdaCharHeight), 14);
    PokeWord(kColourTextSegment, 0, 0x0FDB);  // a full block, bright white
    Frame f = Render();
    EXPECT_EQ(f.At(0, 0), 0xFFFFFFu);
    EXPECT_EQ(f.At(7, 13), 0xFFFFFFu);
    EXPECT_EQ(f.At(8, 0), 0x000000u) << "cells are 8 pixels wide";
    EXPECT_EQ(f.At(0, 14), 0x000000u) << "and 14 lines high";
    for (uint8_t mode : {0x11, 0x12, 0x13}) {
        SetMode(mode);
        EXPECT_EQ(Mode(), 0x03) << ModeName(mode);
        EXPECT_EQ(VgaFrameSize().height, 350) << ModeName(mode);
    }
}

// rgbRGB: the low bits two thirds of a component, the high bits one third.
TEST_F(OtherAdapterTest, EgaPaletteRegistersShowSixtyFourColoursAndThereIsNoDac) {
    Start(AdapterKind::Ega);
    SetMode(0x10);
    struct Case {
        uint8_t value;
        uint32_t rgb;
    };
    for (Case c : {Case{0x00, 0x000000}, Case{0x04, 0xAA0000}, Case{0x20, 0x550000}, Case{0x24, 0xFF0000},
                   Case{0x12, 0x00FF00}, Case{0x09, 0x0000FF}, Case{0x3F, 0xFFFFFF}, Case{0x14, 0xAA5500}}) {
        Video(0x1000, static_cast<uint16_t>(c.value << 8 | 1));  // palette register 1
        PortOut(0x3C4, 0x02);
        PortOut(0x3C5, 0x01);
        PokeByte(kGraphicsSegment, 0, 0xFF);  // colour 1 in the first eight pixels
        EXPECT_EQ(Render().At(0, 0), c.rgb) << int(c.value);
    }
    Video(0x1010, 1, 0x3F3F, 0x3F00);  // a DAC register: nothing to set
    SetDac(1, 63, 63, 63);
    EXPECT_EQ(Render().At(0, 0), 0xAA5500u);
    EXPECT_EQ(PortIn(0x3C9), 0xFF) << "the DAC ports are unclaimed";
}

TEST_F(OtherAdapterTest, MonochromeCardStaysInMode7WhateverIsAsked) {
    Start(AdapterKind::Hercules);
    EXPECT_EQ(Mode(), 0x07);
    EXPECT_EQ(PeekWord(kBiosDataSegment, kBdaCrtcPort), 0x3B4);
    PokeByte(0xB000, 0, 'A');
    for (uint8_t mode : {0x03, 0x12, 0x13}) {
        SetMode(mode);
        EXPECT_EQ(Mode(), 0x07);
    }
    EXPECT_EQ(PeekByte(0xB000, 0), ' ') << "each request is a mode-7 set, which clears";
    EXPECT_EQ(VgaFrameSize().width, 720);
    EXPECT_EQ(VgaFrameSize().height, 350);
    EXPECT_EQ(PeekByte(0xB800, 0), 0xFF) << "no colour text buffer";
    EXPECT_EQ(PeekByte(0xA000, 0), 0xFF);
}

// Normal, intense, underline, reverse and hidden cells, each a full block
// or a blank, sampled in the middle of the cell and on its last line.
TEST_F(OtherAdapterTest, MonochromeTextShowsItsAttributes) {
    Start(AdapterKind::Hercules);
    struct Cell {
        uint8_t ch, attr;
        uint32_t middle, bottom;
    };
    constexpr Cell kCells[] = {
        {0xDB, 0x07, 0xAAAAAA, 0xAAAAAA},  // normal
        {0xDB, 0x0F, 0xFFFFFF, 0xFFFFFF},  // intense
        {' ', 0x01, 0x000000, 0xAAAAAA},   // underline
        {' ', 0x70, 0xAAAAAA, 0xAAAAAA},   // reverse
        {0xDB, 0x00, 0x000000, 0x000000},  // hidden
    };
    for (int i = 0; i < 5; ++i) PokeWord(0xB000, static_cast<uint16_t>(2 * i), kCells[i].attr << 8 | kCells[i].ch);
    Video(0x0100, 0, 0x2000);  // cursor off
    Frame f = Render(0);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(f.At(9 * i + 4, 6), kCells[i].middle) << i;
        EXPECT_EQ(f.At(9 * i + 4, 13), kCells[i].bottom) << i;
    }
    PokeWord(0xB000, 0, 0x87DB);  // blinking: shown, then hidden 16 frames later
    EXPECT_EQ(Render(0).At(4, 6), 0xAAAAAAu);
    EXPECT_EQ(Render(16 * 20'000'000ull + 1).At(4, 6), 0x000000u);
}

// The graphics page: four banks of 2000h, 90 bytes a line, shown once the
// configuration allows graphics; status bit 7 is low in the retrace.
TEST_F(OtherAdapterTest, MonochromeGraphicsPageInFourBanks) {
    Start(AdapterKind::Hercules);
    constexpr uint8_t kCrtc[12] = {0x35, 0x2D, 0x2E, 0x07, 0x5B, 0x02, 0x57, 0x57, 0x02, 0x03, 0x00, 0x00};
    for (uint8_t i = 0; i < 12; ++i) {
        PortOut(0x3B4, i);
        PortOut(0x3B5, kCrtc[i]);
    }
    PortOut(0x3B8, 0x0A);
    EXPECT_TRUE(VgaIsTextMode()) << "graphics needs the configuration switch";
    PortOut(0x3BF, 0x01);
    EXPECT_FALSE(VgaIsTextMode());
    EXPECT_EQ(VgaFrameSize().height, 348);
    FillMemory(0xB000, 0, 0, 0x8000);
    PokeByte(0xB000, 0x2000 + 1, 0x80);   // line 1, pixel 8
    PokeByte(0xB000, 0x6000 + 90, 0x01);  // line 7, pixel 7
    Frame f = Render();
    EXPECT_EQ(f.At(8, 1), 0xFFFFFFu);
    EXPECT_EQ(f.At(7, 7), 0xFFFFFFu);
    EXPECT_EQ(f.At(8, 0), 0x000000u);
    PokeByte(0xB800, 0, 0x55);
    EXPECT_EQ(PeekByte(0xB800, 0), 0xFF) << "page 1 answers only when allowed";
    PortOut(0x3BF, 0x03);
    PokeByte(0xB800, 0, 0x55);
    EXPECT_EQ(PeekByte(0xB800, 0), 0x55);
    bool sawRetrace = false, sawPicture = false;
    for (int i = 0; i < 40000 && !(sawRetrace && sawPicture); ++i) {
        bool bit7 = (PortIn(0x3BA) & 0x80) != 0;
        sawRetrace |= !bit7;
        sawPicture |= bit7;
    }
    EXPECT_TRUE(sawRetrace && sawPicture);
    SetMode(0x07);
    EXPECT_TRUE(VgaIsTextMode()) << "mode 7 returns the card to text";
}

}  // namespace
