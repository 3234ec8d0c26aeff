/*
 * Tests DrawPointer, which overlays the mouse pointer on an RGB frame: with the third flag false
 * nothing is drawn, in graphics an arrow with a black edge and white inside has its tip at the
 * position and is clipped at the frame's edges, and in text the character cell under the pointer
 * is inverted. The last test runs a whole machine through int 10h and int 33h and checks that
 * redrawing only a blink's rows gives the same picture as a full render with the pointer.
 */
#include "host/live/pointer_overlay.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/live/picture_signature.h"
#include "machine/machine.h"
#include "machine/vga/vga.h"

namespace {

// A frame filled with one colour; Changed counts pixels that differ from it, which measures how
// much the pointer drew.
struct Frame {
    int width, height;
    std::vector<uint32_t> rgb;
    Frame(int w, int h, uint32_t fill) : width(w), height(h), rgb(static_cast<size_t>(w) * h, fill) {}
    uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
    int Changed(uint32_t fill) const {
        int n = 0;
        for (uint32_t p : rgb) n += p != fill;
        return n;
    }
};

constexpr uint32_t kBlue = 0x0000AA;

TEST(PointerOverlay, HiddenPointerLeavesTheFrameAlone) {
    Frame f(640, 480, kBlue);
    DrawPointer(f.rgb.data(), f.width, f.height, {100, 100, false, false}, {640, 480});
    EXPECT_EQ(f.Changed(kBlue), 0);
}

TEST(PointerOverlay, GraphicsModesGetAnArrowWithItsTipAtThePosition) {
    struct Case {
        int width, height, x, y;
    };
    for (Case c : {Case{640, 480, 100, 50}, Case{320, 200, 300, 190}, Case{640, 350, 0, 0}}) {
        Frame f(c.width, c.height, kBlue);
        DrawPointer(f.rgb.data(), f.width, f.height,
                    {static_cast<int16_t>(c.x), static_cast<int16_t>(c.y), true, false}, {c.width, c.height});
        EXPECT_EQ(f.At(c.x, c.y), 0x000000u) << "the tip is the edge's first dot";
        EXPECT_EQ(f.At(c.x + 1, c.y + 3), 0xFFFFFFu) << "white inside the edge";
        if (c.x > 0) {
            EXPECT_EQ(f.At(c.x - 1, c.y), kBlue) << "nothing left of the tip";
        }
        // At least 55 pixels change, so a whole arrow was drawn and not just its tip.
        EXPECT_GE(f.Changed(kBlue), 55);
    }
}

// At the bottom-right corner only the tip lies inside the frame, so exactly one pixel changes.
TEST(PointerOverlay, ArrowIsClippedAtTheFramesEdges) {
    Frame f(320, 200, kBlue);
    DrawPointer(f.rgb.data(), f.width, f.height, {319, 199, true, false}, {320, 200});
    EXPECT_EQ(f.At(319, 199), 0x000000u);
    EXPECT_EQ(f.Changed(kBlue), 1);
}

TEST(PointerOverlay, TextModeInvertsTheCellUnderThePointer) {
    Frame f(720, 400, kBlue);
    // Driver (100, 60) in 640x200 units is column 12, row 7: pixels 108..116, 112..127.
    DrawPointer(f.rgb.data(), f.width, f.height, {100, 60, true, true}, {640, 200});
    // Inverting is an XOR with white, over all 9 x 16 = 144 pixels of the cell and none beside it.
    EXPECT_EQ(f.At(108, 112), kBlue ^ 0xFFFFFFu);
    EXPECT_EQ(f.At(116, 127), kBlue ^ 0xFFFFFFu);
    EXPECT_EQ(f.At(107, 112), kBlue);
    EXPECT_EQ(f.At(117, 127), kBlue);
    EXPECT_EQ(f.At(108, 128), kBlue);
    EXPECT_EQ(f.Changed(kBlue), 9 * 16);
}

}  // namespace

// A blink redraws only the cursor's rows; the text pointer, which inverts
// its cell, must not be drawn a second time over the rows left as they
// were, nor lost where the blink's rows take it in or the screen is off.
TEST(PointerOverlay, ABlinkRedrawLeavesThePointerAsItWas) {
    struct Case {
        const char* name;
        // 22 * 8 puts the pointer on row 22, where the cursor is set.
        uint16_t pointerY;  // driver units, 8 a text row
        bool screenOff;
    };
    for (Case c : {Case{"pointer elsewhere", 60, false}, Case{"pointer on the cursor's row", 22 * 8, false},
                   Case{"screen switched off", 60, true}}) {
        SCOPED_TRACE(c.name);
        CreateMachine(MachineSettings{});
        Registers regs;
        regs.ax = 0x0200;  // the cursor to row 22, column 2
        regs.dx = (22 << 8) | 2;
        Intr(0x10, regs);
        if (c.screenOff) {
            // Switches the screen off, the same call that blacks the picture in the render tests.
            regs.ax = 0x1201;
            regs.bx = 0x0036;
            Intr(0x10, regs);
        }
        for (uint16_t function : {0, 1}) {  // reset, show the pointer
            regs.ax = function;
            Intr(0x33, regs);
        }
        // Function 4 sets the pointer position, CX across and DX down.
        regs.ax = 4;
        regs.cx = 100;
        regs.dx = c.pointerY;
        Intr(0x33, regs);
        // The refresh rate is in millihertz: at 70000 a frame is 10^12 / 70000 = 14285714 ns.
        uint64_t frameNs = 1'000'000'000'000ull / VgaRefreshMilliHz();
        std::vector<uint32_t> picture(kVgaMaxFramePixels), expected(kVgaMaxFramePixels);
        RenderPicture(picture.data(), 2 * frameNs, true);  // cursor on
        RowSpan redrawn;
        // picture still holds the frame-2 image; only the rows the blink reports are redrawn, and
        // the result must equal a full frame-10 render.
        RenderTimedRows(picture.data(), 10 * frameNs, true, redrawn);  // cursor off
        RenderPicture(expected.data(), 10 * frameNs, true);
        EXPECT_EQ(picture, expected);
        DestroyMachine();
    }
}
