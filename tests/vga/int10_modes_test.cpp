// Interrupt 10h mode set, page and mode query, and the BIOS data area
// fields that follow them.

#include "machine/bios/bios_data.h"
#include "tests/vga/vga_fixture.h"

namespace {

// Checks the power-on state and each mode set through interrupt 10h, reading BIOS data area fields
// with the two helpers here. It then confirms them with the AH=0Fh query, CRTC registers, video
// memory and rendered frames. ModeSetTest runs one check per ModeCase row on the fixture's default
// machine, while the EGA test destroys that machine and builds an EGA one.
uint8_t Bda(uint16_t offset) { return PeekByte(kBiosDataSegment, offset); }
uint16_t BdaWordAt(uint16_t offset) { return PeekWord(kBiosDataSegment, offset); }

TEST_F(VgaTest, PowerOnLeavesTextMode3AsDosDoes) {
    EXPECT_EQ(Bda(kBdaVideoMode), 0x03);
    EXPECT_EQ(BdaWordAt(kBdaScreenColumns), 80);
    EXPECT_EQ(BdaWordAt(kBdaPageSize), 0x1000);
    EXPECT_EQ(BdaWordAt(kBdaPageStart), 0);
    EXPECT_EQ(BdaWordAt(kBdaCursorPositions), 0);
    EXPECT_EQ(BdaWordAt(kBdaCursorShape), 0x0607);
    EXPECT_EQ(Bda(kBdaActivePage), 0);
    EXPECT_EQ(BdaWordAt(kBdaCrtcPort), 0x3D4);
    EXPECT_EQ(Bda(kBdaModeControl), 0x29);
    EXPECT_EQ(Bda(kBdaScreenRows), 24);
    EXPECT_EQ(Bda(kBdaCharHeight), 16);
    // Text cells are character-then-attribute words, so 0720h is a space on attribute 07h; offset
    // 3998 is the last of 80x25 = 2000 two-byte cells.
    EXPECT_EQ(PeekWord(0xB800, 0), 0x0720);
    EXPECT_EQ(PeekWord(0xB800, 3998), 0x0720);
    Registers regs = Video(0x0300);
    EXPECT_EQ(regs.cx, 0x0607);
    EXPECT_EQ(regs.dx, 0x0000);
    EXPECT_TRUE(VgaIsTextMode());
}

struct ModeCase {
    uint8_t mode;
    // rowsMinusOne is the data area's row count less one: 24 for 25-line modes, 29 for the 30-row
    // modes 11h and 12h.
    uint8_t columns, rowsMinusOne, charHeight;
    uint16_t pageSize;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << ModeName(c.mode); }

class ModeSetTest : public VgaTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeSetTest, FillsTheBiosDataAreaAndClearsMemory) {
    const ModeCase& c = GetParam();
    // The cursor is moved to row 3, column 5 and mode 13h entered so a byte can be planted at
    // A000:100; the checks then show the set under test reset the cursor and cleared that byte.
    Video(0x0200, 0, 0, 0x0305);
    Video(0x0013);
    PokeByte(0xA000, 100, 0x55);
    SetMode(c.mode);
    EXPECT_EQ(Bda(kBdaVideoMode), c.mode);
    EXPECT_EQ(BdaWordAt(kBdaScreenColumns), c.columns);
    EXPECT_EQ(Bda(kBdaScreenRows), c.rowsMinusOne);
    EXPECT_EQ(Bda(kBdaCharHeight), c.charHeight);
    EXPECT_EQ(BdaWordAt(kBdaPageSize), c.pageSize);
    EXPECT_EQ(BdaWordAt(kBdaCursorPositions), 0);
    Registers regs = Video(0x0F00);
    EXPECT_EQ(regs.al(), c.mode);
    EXPECT_EQ(regs.ah(), c.columns);
    EXPECT_EQ(regs.bh(), 0);
    // Mode 3 maps B800h, not A000h, so the planted byte is only checked in graphics modes, with
    // read map 0 selecting plane 0.
    if (c.mode != 0x03) {
        Graphics(0x04, 0);
        EXPECT_EQ(PeekByte(0xA000, 100), 0x00);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeSetTest,
                         ::testing::Values(ModeCase{0x03, 80, 24, 16, 0x1000}, ModeCase{0x0D, 40, 24, 8, 0x2000},
                                           ModeCase{0x10, 80, 24, 14, 0x8000}, ModeCase{0x11, 80, 29, 16, 0xA000},
                                           ModeCase{0x12, 80, 29, 16, 0xA000}, ModeCase{0x13, 40, 24, 8, 0xFA00}),
                         [](const auto& testCase) { return ModeName(testCase.param.mode); });

TEST_F(VgaTest, ModeSetWithBit7KeepsMemory) {
    SetMode(0x13);
    PokeByte(0xA000, 5, 0x42);
    // AL 93h is mode 13h with bit 7 set: memory is kept, and AH=0Fh reports the bit back until a
    // plain set clears it.
    Video(0x0093);
    EXPECT_EQ(PeekByte(0xA000, 5), 0x42);
    EXPECT_EQ(Video(0x0F00).al(), 0x93);
    SetMode(0x13);
    EXPECT_EQ(PeekByte(0xA000, 5), 0x00);
    EXPECT_EQ(Video(0x0F00).al(), 0x13);
}

TEST_F(VgaTest, UnknownModeChangesNothing) {
    PokeByte(0xB800, 0, 'Q');
    SetMode(0x6A);
    EXPECT_EQ(Bda(kBdaVideoMode), 0x03);
    EXPECT_EQ(PeekByte(0xB800, 0), 'Q');
}

TEST_F(VgaTest, ActivePageMovesDisplayStartAndCursor) {
    PokeByte(0xB800, 0x1000, 'P');
    PokeByte(0xB800, 0x1001, 0x4F);
    Video(0x0200, 0x0100, 0, 0x0000);  // cursor of page 1 at 0,0
    Video(0x0501);
    EXPECT_EQ(Bda(kBdaActivePage), 1);
    EXPECT_EQ(BdaWordAt(kBdaPageStart), 0x1000);
    EXPECT_EQ(Video(0x0F00).bh(), 1);
    PortOut(0x3D4, 0x0C);
    EXPECT_EQ(PortIn(0x3D5), 0x08);  // 800h cells = 1000h bytes
    PortOut(0x3D4, 0x0E);
    EXPECT_EQ(PortIn(0x3D5), 0x08);
    Frame f = Render(0);
    EXPECT_EQ(f.At(8, 15), Rgb(42, 0, 0));  // page 1's cell: red background
    Video(0x0508);                          // no such page
    EXPECT_EQ(Bda(kBdaActivePage), 1);
}

TEST_F(VgaTest, EgaLacksTheVgaModesAndTheDac) {
    DestroyMachine();
    MachineSettings settings;
    settings.adapter = AdapterKind::Ega;
    CreateMachine(settings);
    EXPECT_EQ(VgaAdapterKind(), AdapterKind::Ega);
    for (uint8_t mode : {0x11, 0x12, 0x13}) {
        SetMode(mode);
        EXPECT_EQ(Bda(kBdaVideoMode), 0x03) << int(mode);
    }
    SetMode(0x10);
    EXPECT_EQ(Bda(kBdaVideoMode), 0x10);
    // The DAC data port reads FFh, the value these tests take as an unclaimed port.
    EXPECT_EQ(PortIn(0x3C9), 0xFF);
}

}  // namespace
