// The DAC through its ports and through the BIOS palette services, and the
// default colours a mode set restores.

#include "tests/vga/vga_fixture.h"

namespace {

// Checks the DAC through ports 3C7h-3C9h and through the palette services of interrupt 10h.
// ReadDac reads every colour back through the read index, so each check takes the same port path.
// DefaultDacTest first fills all 256 registers with (1,1,1), so the mode set must supply each
// expected colour. Colour compares and prints three 6-bit components.
struct Colour {
    uint8_t red, green, blue;
    bool operator==(const Colour&) const = default;
};

void PrintTo(const Colour& c, std::ostream* os) {
    *os << "(" << int(c.red) << "," << int(c.green) << "," << int(c.blue) << ")";
}

class DacTest : public VgaTest {
  protected:
    static Colour ReadDac(uint8_t index) {
        PortOut(0x3C7, index);
        Colour c;
        c.red = PortIn(0x3C9);
        c.green = PortIn(0x3C9);
        c.blue = PortIn(0x3C9);
        return c;
    }
    static void PutTable(uint16_t offset, const std::vector<uint8_t>& bytes) {
        CopyToMemory(kProgramData, offset, bytes.data(), bytes.size());
    }
};

TEST_F(DacTest, PortsWriteAndReadTriplesWithAutoIncrement) {
    PortOut(0x3C8, 0x40);
    for (uint8_t v : {1, 2, 3, 0x44, 0x85, 0xFF}) PortOut(0x3C9, v);  // two entries, 6 bits kept
    // Each completed triple advances the write index, so two from 40h leave 42h; 44h, 85h and FFh
    // keep their low six bits as 04h, 05h, 3Fh.
    EXPECT_EQ(PortIn(0x3C8), 0x42);
    EXPECT_EQ(ReadDac(0x40), (Colour{1, 2, 3}));
    EXPECT_EQ(ReadDac(0x41), (Colour{0x04, 0x05, 0x3F}));
    PortOut(0x3C7, 0x40);
    EXPECT_EQ(PortIn(0x3C7), 0x03);  // reading
    // Three reads finish entry 40h, so the next data read is the red of 41h.
    for (int i = 0; i < 3; ++i) (void)PortIn(0x3C9);
    EXPECT_EQ(PortIn(0x3C9), 0x04);  // read index moved on to 41h
}

TEST_F(DacTest, IncompleteTripleChangesNothing) {
    SetDac(7, 10, 20, 30);
    PortOut(0x3C8, 7);
    // Only two components arrive before ReadDac moves the index, and the partial triple must not
    // reach register 7.
    PortOut(0x3C9, 50);
    PortOut(0x3C9, 50);
    EXPECT_EQ(ReadDac(7), (Colour{10, 20, 30}));
}

TEST_F(DacTest, RenderedColourScalesSixBitsToEight) {
    SetMode(0x13);
    SetDac(0, 63, 32, 1);
    // Rgb scales by (v*255+31)/63: 63 gives FFh, 32 gives 8191/63 = 130 = 82h, 1 gives 286/63 = 4.
    EXPECT_EQ(Render().At(0, 0), 0xFF8204u);
}

struct DefaultCase {
    uint8_t mode;
    uint8_t index;
    Colour colour;
};

void PrintTo(const DefaultCase& c, std::ostream* os) { *os << ModeName(c.mode) << " index " << int(c.index); }

class DefaultDacTest : public DacTest, public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(DefaultDacTest, ModeSetRestoresTheModesColours) {
    const DefaultCase& c = GetParam();
    for (int i = 0; i < 256; ++i) SetDac(static_cast<uint8_t>(i), 1, 1, 1);
    SetMode(c.mode);
    EXPECT_EQ(ReadDac(c.index), c.colour);
}

INSTANTIATE_TEST_SUITE_P(Modes, DefaultDacTest,
                         ::testing::Values(DefaultCase{0x03, 0x07, {42, 42, 42}}, DefaultCase{0x03, 0x14, {42, 21, 0}},
                                           DefaultCase{0x12, 0x38, {21, 21, 21}}, DefaultCase{0x12, 0x3F, {63, 63, 63}},
                                           DefaultCase{0x12, 0x40, {0, 0, 0}}, DefaultCase{0x0D, 0x06, {42, 21, 0}},
                                           DefaultCase{0x0D, 0x16, {63, 63, 21}}, DefaultCase{0x13, 0x06, {42, 21, 0}},
                                           DefaultCase{0x13, 0x0C, {63, 21, 21}}, DefaultCase{0x13, 0x1F, {63, 63, 63}},
                                           DefaultCase{0x13, 0x20, {0, 0, 63}}, DefaultCase{0x13, 0x28, {63, 0, 0}},
                                           DefaultCase{0x13, 0xF7, {11, 12, 16}}, DefaultCase{0x13, 0xF8, {0, 0, 0}}),
                         [](const auto& testCase) {
                             char index[16];
                             // Gives names such as mode_13_index_F7.
                             std::snprintf(index, sizeof index, "_index_%02X", testCase.param.index);
                             return ModeName(testCase.param.mode) + index;
                         });

TEST_F(DacTest, BlockServiceSetsCountRegistersAndReadsThemBack) {
    std::vector<uint8_t> table(256 * 3);
    // Register r gets components 3r, 3r+1 and 3r+2, each mod 64, so register 1 gets 3, 4, 5.
    for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<uint8_t>(i % 64);
    PutTable(0, table);
    SetMode(0x13);
    Registers regs;
    regs.ax = 0x1012;
    regs.bx = 0;
    regs.cx = 255;  // all but the last register
    regs.es = kProgramData;
    regs.dx = 0;
    // AX=1012h sets CX registers starting at BX from the table at ES:DX.
    Intr(0x10, regs);
    EXPECT_EQ(ReadDac(1), (Colour{3, 4, 5}));
    EXPECT_EQ(ReadDac(254), (Colour{(254 * 3) % 64, (254 * 3 + 1) % 64, (254 * 3 + 2) % 64}));
    EXPECT_EQ(ReadDac(255), (Colour{0, 0, 0}));  // as the mode set left it

    // AX=1017h reads CX=2 registers from BX=1 into ES:1000h, giving the six bytes 3 to 8.
    regs.ax = 0x1017;
    regs.bx = 1;
    regs.cx = 2;
    regs.dx = 0x1000;
    Intr(0x10, regs);
    std::vector<uint8_t> back(6);
    CopyFromMemory(back.data(), kProgramData, 0x1000, back.size());
    EXPECT_EQ(back, (std::vector<uint8_t>{3, 4, 5, 6, 7, 8}));
}

TEST_F(DacTest, SingleRegisterServicesSetAndGet) {
    Video(0x1010, 0x0021, 0x0203, 0x0100);  // BX = 21h, DH red, CH green, CL blue
    EXPECT_EQ(ReadDac(0x21), (Colour{1, 2, 3}));
    // AX=1015h returns register BL's red, green and blue in DH, CH and CL.
    Registers regs = Video(0x1015, 0x0021);
    EXPECT_EQ(regs.dh(), 1);
    EXPECT_EQ(regs.ch(), 2);
    EXPECT_EQ(regs.cl(), 3);
}

TEST_F(DacTest, PaletteRegistersPickTheDacRegisterOfEachColour) {
    SetMode(0x12);
    std::vector<uint8_t> identity(17);
    for (int i = 0; i < 16; ++i) identity[i] = static_cast<uint8_t>(i);
    // Byte 16 is the overscan value, which AX=1008h reads back.
    identity[16] = 0x05;
    PutTable(0, identity);
    Registers regs;
    regs.ax = 0x1002;
    regs.es = kProgramData;
    regs.dx = 0;
    // AX=1002h loads the sixteen palette registers and overscan from ES:DX.
    Intr(0x10, regs);
    EXPECT_EQ(Video(0x1007, 0x0006).bh(), 0x06);  // was 14h
    EXPECT_EQ(Video(0x1008).bh(), 0x05);

    Video(0x1000, 0x3F00);  // colour 0 now shows DAC register 3Fh
    // AX=1009h copies the sixteen palette registers and overscan to ES:0100h.
    regs.ax = 0x1009;
    regs.dx = 0x100;
    Intr(0x10, regs);
    std::vector<uint8_t> back(17);
    CopyFromMemory(back.data(), kProgramData, 0x100, back.size());
    EXPECT_EQ(back[0], 0x3F);
    EXPECT_EQ(back[6], 0x06);
    EXPECT_EQ(back[16], 0x05);
    EXPECT_EQ(Render().At(0, 0), Rgb(63, 63, 63));
}

TEST_F(DacTest, PelMaskFiltersTheIndex) {
    SetMode(0x13);
    PokeByte(0xA000, 0, 0x0F);
    // The PEL mask is ANDed with each pixel index before the DAC lookup.
    PortOut(0x3C6, 0x07);
    EXPECT_EQ(Render().At(0, 0), Rgb(42, 42, 42));  // 0Fh & 07h
}

}  // namespace
