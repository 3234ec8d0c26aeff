// The screen and palette operations on the modelled VGA: the 16-bit
// address rule, the line's rounding, block slots and their buffers, the
// colour rotation, the retrace wait, the display start and the box wipe.
#include "demo/screen.h"

#include "demo/scenes.h"
#include "host/common/capture.h"
#include "machine/bios/bios_data.h"
#include "machine/machine.h"
#include "machine/runtime/heap.h"
#include "machine/vga/vga.h"
#include "tests/demo/demo_fixture.h"

namespace {

using ScreenTest = DemoMachineTest;

// Counts non-zero bytes among the first end bytes; by default that is the whole 64 KB window.
size_t CountNonZero(const std::vector<uint8_t>& memory, size_t end = 0x10000) {
    size_t count = 0;
    for (size_t i = 0; i < end; ++i) count += memory[i] != 0;
    return count;
}

TEST_F(ScreenTest, LinesFollowTheirRoundingAndRunOnThroughTheNextRow) {
    ASSERT_EQ(Run([] {
                  SetVideoMode(0x13);
                  // Covers x 0 to 320 on row 5, which is 321 pixels; the last one lands at (0, 6).
                  DrawLine(0, 5, 320, 5, 7);
                  DrawLine(0, 20, 5, 22, 9);  // err starts at -3, not -2
                  // Equal corners draw one pixel.
                  DrawRect(100, 100, 100, 100, 3);
              }),
              0);
    for (int x = 0; x < 320; ++x) EXPECT_EQ(Pixel(x, 5), 7) << x;
    EXPECT_EQ(Pixel(0, 6), 7) << "x = 320 is the next row's first pixel";
    EXPECT_EQ(Pixel(1, 6), 0);
    const int expected[][2] = {{0, 20}, {1, 20}, {2, 21}, {3, 21}, {4, 22}, {5, 22}};
    for (const auto& p : expected) EXPECT_EQ(Pixel(p[0], p[1]), 9) << p[0] << "," << p[1];
    EXPECT_EQ(Pixel(100, 100), 3) << "a rectangle with equal corners";
    // The 321 pixels of the first line, the 6 of the second and the single rectangle pixel make
    // 328.
    EXPECT_EQ(CountNonZero(VideoMemory()), 321u + 6u + 1u);
}

// Buffers are whole 128-byte units computed from the block's own size:
// the placeholder's 256 bytes go back, a 7 x 8 block takes 128.
TEST_F(ScreenTest, BlocksCopyEveryPixelAndKeepTheirBufferRule) {
    static size_t freeBefore, freeAfterSetup, freeAfterGrab;
    ASSERT_EQ(Run([] {
                  SetVideoMode(0x13);
                  // Each pixel of the 7 by 8 block gets its own colour, x * 16 + y, so a misplaced
                  // copy shows.
                  for (int y = 66; y <= 73; ++y)
                      for (int x = 9; x <= 15; ++x) PlotPixel(x, y, static_cast<uint8_t>(x * 16 + y));
                  // Sits just above the target row, so a put that wrote too high would overwrite
                  // it.
                  PlotPixel(100, 99, 5);
                  freeBefore = HeapFreeTotal();
                  // Setup is expected to take 10 slots of 256 bytes.
                  SetupBlockSlots();
                  freeAfterSetup = HeapFreeTotal();
                  // Grabbing into slot 1 gives back its 256-byte placeholder and takes 128, a net
                  // gain of 128.
                  GrabBlock(9, 66, 15, 73, 1);
                  freeAfterGrab = HeapFreeTotal();
                  PutBlock(100, 100, 1);
                  // Row 203 starts at 64960. From row 205 on, the offsets pass 65535 and wrap, so
                  // 65600 becomes 64.
                  PutBlock(0, 203, 1);  // rows past the window's end wrap to its start
              }),
              0);
    EXPECT_EQ(freeBefore - freeAfterSetup, 10u * 256u);
    EXPECT_EQ(freeAfterGrab - freeAfterSetup, 256u - 128u);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 7; ++c) {
            const auto colour = static_cast<uint8_t>((9 + c) * 16 + 66 + r);
            EXPECT_EQ(Pixel(100 + c, 100 + r), colour);
            EXPECT_EQ(PeekByte(kGraphicsSegment, static_cast<uint16_t>(320 * (203 + r) + c)), colour);
        }
    // The column right of the block, the pixel above it and the row below it must be untouched.
    EXPECT_EQ(Pixel(107, 100), 0);
    EXPECT_EQ(Pixel(100, 99), 5);
    EXPECT_EQ(Pixel(100, 108), 0);
}

TEST_F(ScreenTest, ColoursOneTo253RotateAndComeBackAfter253Turns) {
    static Palette before, once, after;
    ASSERT_EQ(Run([] {
                  SetVideoMode(0x13);
                  // Gives every DAC entry a distinct mix so that any shift between entries shows.
                  for (int i = 0; i < 256; ++i)
                      SetDacEntry(static_cast<uint8_t>(i), static_cast<uint8_t>(i & 63), static_cast<uint8_t>(i >> 2),
                                  static_cast<uint8_t>((i * 7) & 63));
                  ReadPalette(before);
                  CycleColours();
                  ReadPalette(once);
                  for (int k = 1; k < 253; ++k) CycleColours();
                  ReadPalette(after);
              }),
              0);
    auto same = [](const Rgb& a, const Rgb& b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; };
    // After one turn, entry i holds the old i + 1, and entry 253 holds the old entry 1.
    for (int i = 1; i <= 252; ++i) EXPECT_TRUE(same(once[i], before[i + 1])) << i;
    EXPECT_TRUE(same(once[253], before[1]));
    // Entries 0, 254 and 255 stay out of the rotation.
    for (int i : {0, 254, 255}) EXPECT_TRUE(same(once[i], before[i])) << i;
    for (int i = 0; i < 256; ++i) EXPECT_TRUE(same(after[i], before[i])) << i;
}

TEST_F(ScreenTest, WaitRetraceReturnsAtTheStartOfTheNextRetrace) {
    static uint64_t first, second;
    static bool inRetrace;
    ASSERT_EQ(Run([] {
                  SetVideoMode(0x13);
                  WaitRetrace();
                  first = MachineNowNs();
                  inRetrace = VgaInVerticalRetrace(first);
                  // Called while a retrace is under way, this one must wait a whole frame.
                  WaitRetrace();  // the retrace under way does not count
                  second = MachineNowNs();
              }),
              0);
    EXPECT_TRUE(inRetrace);
    // The refresh rate comes in millihertz, so 1e12 divided by it gives nanoseconds; a 70000 rate
    // would give about 14285714 ns.
    const double frameNs = 1e12 / VgaRefreshMilliHz();
    EXPECT_NEAR(static_cast<double>(second - first), frameNs, 20000.0);
}

TEST_F(ScreenTest, DisplayStartOf80ShowsThePictureOneRowUp) {
    static RgbFrame before, after;
    static uint16_t pageStart;
    ASSERT_EQ(Run([] {
                  SetVideoMode(0x13);
                  // 204 rows are drawn, so the shifted view has content below row 199. Each row
                  // gets its own colour, y * 3 + 1.
                  for (int y = 0; y < 204; ++y) DrawLine(0, y, 319, y, static_cast<uint8_t>(y * 3 + 1));
                  CaptureFrame(before, MachineNowNs());
                  // 80 units of 4 bytes make 320 bytes, one row.
                  SetDisplayStart(80);
                  // The BIOS data area's page start must follow the new start.
                  pageStart = PeekWord(kBiosDataSegment, kBdaPageStart);
                  CaptureFrame(after, MachineNowNs());
              }),
              0);
    EXPECT_EQ(pageStart, 80);
    ASSERT_EQ(after.width, 320);
    for (int y = 0; y < 199; ++y)
        for (int x = 0; x < 320; x += 7)
            ASSERT_EQ(after.pixels[y * 320 + x], before.pixels[(y + 1) * 320 + x]) << x << "," << y;
}

// Every pixel of the screen ends black except the centre one; the
// rectangles that reach past the screen stay in the video window.
TEST_F(ScreenTest, BoxWipeLeavesOnlyTheCentrePixel) {
    ASSERT_EQ(Run([] {
                  SetVideoMode(0x13);
                  // The fill makes any spot the wipe misses show as 7.
                  FillMemory(kGraphicsSegment, 0, 7, 64000);
                  BoxWipe(4);
              }),
              0);
    std::vector<uint8_t> memory = VideoMemory();
    EXPECT_EQ(Pixel(160, 100), 4);
    // Only the 64000 screen bytes are counted; the rectangles may write beyond them inside the
    // window.
    EXPECT_EQ(CountNonZero(memory, 64000), 1u);
}

}  // namespace
