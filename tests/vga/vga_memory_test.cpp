// Video memory as programs see it: the planes behind A000h and B800h, the
// sequencer's map mask, the graphics controller's read map, latches,
// logical functions and bit mask.

#include "machine/vga/fonts.h"
#include "tests/vga/vga_fixture.h"

namespace {

// Checks video memory through the A000h and B800h windows: planar writes, the interleaved text
// layout, chained mode 13h, unmapped windows, and write mode 0's latches, set/reset, logical
// functions and bit mask. ReadPlane selects a plane with the read map register and WritePlanes
// sets the map mask. Both leave that register changed for later steps.
constexpr uint16_t kGraphicsSegment = 0xA000;
constexpr uint16_t kTextSegment = 0xB800;

class VideoMemoryTest : public VgaTest {
  protected:
    static uint8_t ReadPlane(int plane, uint16_t offset) {
        Graphics(0x04, static_cast<uint8_t>(plane));
        return PeekByte(kGraphicsSegment, offset);
    }
    static void WritePlanes(uint8_t mapMask, uint16_t offset, uint8_t value) {
        Sequencer(0x02, mapMask);
        PokeByte(kGraphicsSegment, offset, value);
    }
};

TEST_F(VideoMemoryTest, PlanarWritesFollowTheMapMaskAndShowAsColours) {
    SetMode(0x12);
    // Planes 0 and 2 get F0h and planes 1 and 3 get 0Fh; with plane 0 as the lowest bit, left
    // pixels are 0101b = 5 and right ones 1010b = 10.
    WritePlanes(0x05, 0, 0xF0);  // colour 5 in the left four pixels
    WritePlanes(0x0A, 0, 0x0F);  // colour 10 in the right four
    EXPECT_EQ(ReadPlane(0, 0), 0xF0);
    EXPECT_EQ(ReadPlane(1, 0), 0x0F);
    EXPECT_EQ(ReadPlane(2, 0), 0xF0);
    EXPECT_EQ(ReadPlane(3, 0), 0x0F);
    Frame f = Render();
    EXPECT_EQ(f.At(0, 0), Rgb(42, 0, 42));   // palette 5 -> DAC 05h, magenta
    EXPECT_EQ(f.At(7, 0), Rgb(21, 63, 21));  // palette 10 -> DAC 3Ah, light green
    EXPECT_EQ(f.At(8, 0), Rgb(0, 0, 0));
}

TEST_F(VideoMemoryTest, TextWindowInterleavesCharactersAndAttributesOverPlanes) {
    PokeByte(kTextSegment, 2 * 81, 'A');
    PokeByte(kTextSegment, 2 * 81 + 1, 0x1E);
    EXPECT_EQ(PeekByte(kTextSegment, 2 * 81), 'A');
    EXPECT_EQ(PeekByte(kTextSegment, 2 * 81 + 1), 0x1E);
    // Seen as planes: character in plane 0, attribute in plane 1, each at
    // the cell's number, and the character set in plane 2.
    Sequencer(0x04, 0x06);
    // With odd/even addressing off and the window at A000h, ReadPlane sees each plane at the cell
    // number rather than the interleaved byte offset.
    Graphics(0x05, 0x00);
    Graphics(0x06, 0x05);
    EXPECT_EQ(ReadPlane(0, 81), 'A');
    EXPECT_EQ(ReadPlane(1, 81), 0x1E);
    for (int row = 0; row < 16; ++row)
        EXPECT_EQ(ReadPlane(2, 'A' * 32 + row), kFont8x16['A' * 16 + row]) << "row " << row;
}

TEST_F(VideoMemoryTest, Mode13IsOneBytePerPixel) {
    SetMode(0x13);
    PokeByte(kGraphicsSegment, 320 * 7 + 5, 0x28);
    PokeByte(kGraphicsSegment, 320 * 7 + 6, 0x0F);
    EXPECT_EQ(PeekByte(kGraphicsSegment, 320 * 7 + 5), 0x28);
    Frame f = Render();
    EXPECT_EQ(f.At(5, 7), Rgb(63, 0, 0));  // default colour 28h: bright red
    EXPECT_EQ(f.At(6, 7), Rgb(63, 63, 63));
    EXPECT_EQ(f.At(4, 7), Rgb(0, 0, 0));
}

TEST_F(VideoMemoryTest, WindowsOutsideTheModesMapFloat) {
    PokeByte(kGraphicsSegment, 0, 0x12);
    // Text mode 3 leaves A000h unmapped, so it reads FFh; under mode 12h B800h and B000h float
    // instead.
    EXPECT_EQ(PeekByte(kGraphicsSegment, 0), 0xFF);
    SetMode(0x12);
    PokeByte(kTextSegment, 0, 0x34);
    EXPECT_EQ(PeekByte(kTextSegment, 0), 0xFF);
    EXPECT_EQ(PeekByte(0xB000, 0), 0xFF);
}

struct WriteCase {
    const char* name;
    uint8_t rotateRegister;  // function in bits 3-4
    uint8_t bitMask;
    uint8_t latched;
    uint8_t written;
    uint8_t expected;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class LogicalFunctionTest : public VideoMemoryTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(LogicalFunctionTest, CombinesWithTheLatchesUnderTheBitMask) {
    const WriteCase& c = GetParam();
    SetMode(0x12);
    // Plane 0 gets the latched value and is read back below with read map 0, loading the latches
    // before the write under test.
    WritePlanes(0x01, 100, c.latched);
    Graphics(0x04, 0);
    (void)PeekByte(kGraphicsSegment, 100);  // loads the latches
    // Register 03h holds the rotate count in bits 0-2 and the function in bits 3-4.
    Graphics(0x03, c.rotateRegister);
    Graphics(0x08, c.bitMask);
    WritePlanes(0x01, 100, c.written);
    EXPECT_EQ(ReadPlane(0, 100), c.expected);
}

// For xor_under_bit_mask, AAh xor FFh = 55h; mask 81h takes bits 7 and 0 from that and the rest
// from the latch AAh, giving 2Bh.
INSTANTIATE_TEST_SUITE_P(WriteMode0, LogicalFunctionTest,
                         ::testing::Values(WriteCase{"copy", 0x00, 0xFF, 0xAA, 0x0F, 0x0F},
                                           WriteCase{"and", 0x08, 0xFF, 0xAA, 0x0F, 0x0A},
                                           WriteCase{"or", 0x10, 0xFF, 0xAA, 0x0F, 0xAF},
                                           WriteCase{"xor", 0x18, 0xFF, 0xAA, 0x0F, 0xA5},
                                           WriteCase{"bit_mask_keeps_latched_bits", 0x00, 0xF0, 0xAA, 0x0F, 0x0A},
                                           WriteCase{"xor_under_bit_mask", 0x18, 0x81, 0xAA, 0xFF, 0x2B},
                                           WriteCase{"rotate_by_four", 0x04, 0xFF, 0x00, 0x0F, 0xF0}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(VideoMemoryTest, ExclusiveOrLineDrawnTwiceLeavesTheScreenAsItWas) {
    SetMode(0x12);
    WritePlanes(0x0F, 80 * 3 + 2, 0x3C);  // some colour 15 under the line
    Sequencer(0x02, 0x0F);
    Graphics(0x00, 0x0E);  // colour 14 from set/reset in every plane
    Graphics(0x01, 0x0F);
    Graphics(0x03, 0x18);  // exclusive or
    for (int pass = 0; pass < 2; ++pass) {
        // Each byte is read first so the xor uses fresh latches; 3Ch xor set/reset 0Eh gives C3h
        // in planes 1-3, while plane 0 is unchanged because bit 0 is clear.
        for (uint16_t x = 0; x < 4; ++x) {
            (void)PeekByte(kGraphicsSegment, static_cast<uint16_t>(80 * 3 + x));
            PokeByte(kGraphicsSegment, static_cast<uint16_t>(80 * 3 + x), 0xFF);
        }
        if (pass == 0) {  // colour 14: planes 1-3 inverted, plane 0 untouched
            EXPECT_EQ(ReadPlane(0, 80 * 3 + 2), 0x3C);
            EXPECT_EQ(ReadPlane(1, 80 * 3 + 2), 0xC3);
            EXPECT_EQ(ReadPlane(1, 80 * 3 + 0), 0xFF);
            // ReadPlane left the read map at plane 1, so it is set back to 0 before the second
            // pass.
            Graphics(0x04, 0);
        }
    }
    // Xoring the same colour twice cancels, so the colour-15 bytes and the blank ones return to
    // what they were.
    for (int p = 0; p < 4; ++p) EXPECT_EQ(ReadPlane(p, 80 * 3 + 2), 0x3C) << "plane " << p;
    for (int p = 0; p < 4; ++p) EXPECT_EQ(ReadPlane(p, 80 * 3 + 0), 0x00) << "plane " << p;
}

TEST_F(VideoMemoryTest, SetResetWritesTheColourWhereTheBitMaskAllows) {
    SetMode(0x12);
    Sequencer(0x02, 0x0F);
    Graphics(0x00, 0x09);
    Graphics(0x01, 0x0F);
    // Mask 3Ch limits the write to pixels 2-5, which take colour 9, while the others keep the
    // latched zeros.
    Graphics(0x08, 0x3C);
    (void)PeekByte(kGraphicsSegment, 0);
    PokeByte(kGraphicsSegment, 0, 0x00);  // the data byte does not matter
    Graphics(0x01, 0x00);
    Graphics(0x08, 0xFF);
    Frame f = Render();
    EXPECT_EQ(f.At(1, 0), Rgb(0, 0, 0));
    EXPECT_EQ(f.At(2, 0), Rgb(21, 21, 63));  // colour 9
    EXPECT_EQ(f.At(5, 0), Rgb(21, 21, 63));
    EXPECT_EQ(f.At(6, 0), Rgb(0, 0, 0));
}

}  // namespace
