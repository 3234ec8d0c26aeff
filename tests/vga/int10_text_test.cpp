// Interrupt 10h character output: cursor positions, the teletype in text
// and graphics modes, scrolling, and loaded character sets.

#include "machine/bios/bios_data.h"
#include "machine/vga/fonts.h"
#include "tests/vga/vga_fixture.h"

namespace {

// Exercises interrupt 10h character services: the cursor, teletype output in text and in mode 12h,
// scrolling, a loaded character set and repeated character writes. Teletype issues one AH=0Eh call
// per character of a null-terminated string, with the colour in BX. The text test passes no colour
// and expects the attribute already in memory to stay.
void Teletype(const char* text, uint8_t colour = 0) {
    for (const char* p = text; *p; ++p) VgaTest::Video(static_cast<uint16_t>(0x0E00 | uint8_t(*p)), colour);
}

TEST_F(VgaTest, CursorPositionsArePerPageAndFollowTheHardware) {
    Video(0x0200, 0x0000, 0, 0x0C22);  // page 0: row 12, column 34
    Video(0x0200, 0x0300, 0, 0x0102);  // page 3
    EXPECT_EQ(Video(0x0300, 0x0000).dx, 0x0C22);
    EXPECT_EQ(Video(0x0300, 0x0300).dx, 0x0102);
    // CRTC registers 0Eh and 0Fh hold the cursor address; for page 0 that is row*80+column,
    // 12*80+34 = 994.
    PortOut(0x3D4, 0x0E);
    uint8_t high = PortIn(0x3D5);
    PortOut(0x3D4, 0x0F);
    EXPECT_EQ((high << 8) | PortIn(0x3D5), 12 * 80 + 34);
}

TEST_F(VgaTest, CursorShapeIsKeptAsGivenAndScaledForTheCell) {
    Video(0x0100, 0, 0x2007);
    EXPECT_EQ(Video(0x0300).cx, 0x2007);
    PortOut(0x3D4, 0x0A);
    EXPECT_EQ(PortIn(0x3D5) & 0x20, 0x20);
    // With emulation on, the shape 06h-07h is rescaled for the 16-line cell to start 0Dh, end 0Eh.
    Video(0x0100, 0, 0x0607);
    PortOut(0x3D4, 0x0A);
    EXPECT_EQ(PortIn(0x3D5), 0x0D);
    PortOut(0x3D4, 0x0B);
    EXPECT_EQ(PortIn(0x3D5) & 0x1F, 0x0E);
    Video(0x1200, 0x0034);  // emulation off: shapes as given
    Video(0x1201, 0x0034);
    Video(0x0100, 0, 0x0607);
    PortOut(0x3D4, 0x0A);
    EXPECT_EQ(PortIn(0x3D5), 0x06);
}

TEST_F(VgaTest, TeletypeWritesWrapsAndScrollsInText) {
    PokeByte(0xB800, 1, 0x1E);
    Teletype("Hi\r\nx");
    EXPECT_EQ(PeekByte(0xB800, 0), 'H');
    EXPECT_EQ(PeekByte(0xB800, 1), 0x1E);  // the teletype keeps the attribute
    EXPECT_EQ(PeekByte(0xB800, 2), 'i');
    EXPECT_EQ(PeekByte(0xB800, 160), 'x');
    EXPECT_EQ(Video(0x0300).dx, 0x0101);
    Video(0x0200, 0, 0, 0x184F);           // bottom right
    PokeByte(0xB800, 24 * 160 + 1, 0x2A);  // under the cursor once it wraps
    Teletype("z");
    EXPECT_EQ(Video(0x0300).dx, 0x1800);
    EXPECT_EQ(PeekByte(0xB800, 0), 'x');  // everything moved up a row
    EXPECT_EQ(PeekByte(0xB800, 23 * 160 + 79 * 2), 'z');
    EXPECT_EQ(PeekByte(0xB800, 24 * 160), ' ');
    EXPECT_EQ(PeekByte(0xB800, 24 * 160 + 1), 0x2A);  // the new row's attribute
    // Backspaces only move the cursor back over 'b' and 'a', so 'c' overwrites 'a' and 'b' stays.
    Teletype("ab\b\bc");
    EXPECT_EQ(PeekByte(0xB800, 24 * 160), 'c');
    EXPECT_EQ(PeekByte(0xB800, 24 * 160 + 2), 'b');
}

TEST_F(VgaTest, TeletypeDrawsGlyphsInMode12) {
    SetMode(0x12);
    Video(0x0200, 0, 0, 0x0201);  // row 2, column 1
    Teletype("A", 0x0E);
    Frame f = Render();
    uint32_t yellow = Rgb(63, 63, 21);
    int set = 0;
    for (int line = 0; line < 16; ++line) {
        for (int k = 0; k < 8; ++k) {
            // Each font row is one byte, leftmost pixel in the top bit; cell row 2, column 1
            // starts at pixel (8, 32).
            bool on = kFont8x16['A' * 16 + line] & (0x80 >> k);
            set += on;
            EXPECT_EQ(f.At(8 + k, 32 + line), on ? yellow : 0u) << line << "," << k;
        }
    }
    // Guards against a blank glyph, which would let every pixel pass as black.
    EXPECT_GT(set, 10);
    EXPECT_EQ(Video(0x0300).dx, 0x0202);
}

TEST_F(VgaTest, GraphicsScrollMovesPixelsUpByACharacterRow) {
    SetMode(0x13);
    PokeByte(0xA000, 320 * 8 + 3, 0x0F);  // inside character row 1
    Video(0x0601, 0x0000, 0x0000, 0x1827);
    EXPECT_EQ(PeekByte(0xA000, 3), 0x0F);
    EXPECT_EQ(PeekByte(0xA000, 320 * 8 + 3), 0x00);
}

TEST_F(VgaTest, ScrollWindowMovesOnlyItsRectangle) {
    for (uint8_t row = 0; row < 4; ++row)
        for (uint8_t col = 0; col < 4; ++col)
            PokeByte(0xB800, static_cast<uint16_t>((row * 80 + col) * 2), static_cast<uint8_t>('a' + row * 4 + col));
    // BH 70h becomes the attribute of the blank line left at the window's bottom.
    Video(0x0601, 0x7000, 0x0101, 0x0202);  // rows 1-2, columns 1-2, up one
    EXPECT_EQ(PeekByte(0xB800, (1 * 80 + 1) * 2), 'a' + 9);
    EXPECT_EQ(PeekByte(0xB800, (2 * 80 + 2) * 2), ' ');
    EXPECT_EQ(PeekByte(0xB800, (2 * 80 + 2) * 2 + 1), 0x70);
    EXPECT_EQ(PeekByte(0xB800, (3 * 80 + 1) * 2), 'a' + 13);  // outside, untouched
    EXPECT_EQ(PeekByte(0xB800, (1 * 80 + 0) * 2), 'a' + 4);
}

TEST_F(VgaTest, UserCharacterSetLastsUntilTheNextModeSet) {
    std::vector<uint8_t> glyph(16, 0xFF);
    CopyToMemory(kProgramData, 0x40, glyph.data(), glyph.size());
    Registers regs;
    regs.ax = 0x1110;
    regs.bx = 0x1000;
    regs.cx = 1;
    regs.dx = 'A';
    regs.es = kProgramData;
    regs.bp = 0x40;
    // AX=1110h loads CX=1 glyph of BH=10h bytes for character DX='A' from ES:BP into block BL=0;
    // all FFh means a full cell.
    Intr(0x10, regs);
    Video(0x0100, 0, 0x2000);
    PokeByte(0xB800, 0, 'A');
    EXPECT_EQ(Render().At(1, 0), Rgb(42, 42, 42));  // a full cell
    // Pixel 8 is past the glyph's eight bits, so it stays black for 'A'.
    EXPECT_EQ(Render().At(8, 0), 0u);               // 'A' is no line graphic
    SetMode(0x03);
    Video(0x0100, 0, 0x2000);
    PokeByte(0xB800, 0, 'A');
    // The mode set restores the ROM font, so pixel 1 on the top line follows bit 6 of the ROM's
    // first row of 'A'.
    bool romTopRow = kFont8x16['A' * 16] & 0x40;
    EXPECT_EQ(Render().At(1, 0), romTopRow ? Rgb(42, 42, 42) : 0u);
}

TEST_F(VgaTest, WriteCharacterAndAttributeRepeatsWithoutMovingTheCursor) {
    Video(0x0200, 0, 0, 0x0510);
    Video(0x0941, 0x001F, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(PeekByte(0xB800, (5 * 80 + 16 + i) * 2), 'A');
        EXPECT_EQ(PeekByte(0xB800, (5 * 80 + 16 + i) * 2 + 1), 0x1F);
    }
    EXPECT_EQ(PeekByte(0xB800, (5 * 80 + 19) * 2), ' ');
    EXPECT_EQ(Video(0x0300).dx, 0x0510);
    // AH=08h reads the cell under the unmoved cursor: attribute 1Fh in AH, 'A' in AL.
    EXPECT_EQ(Video(0x0800).ax, 0x1F41);
}

}  // namespace
