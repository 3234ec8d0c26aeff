// The mouse driver's functions as the reader and the lister call them.
#include "machine/mouse/mouse.h"

#include "tests/machine/machine_fixture.h"

namespace {

Registers Call(uint16_t function, uint16_t cx = 0, uint16_t dx = 0) {
    Registers regs;
    regs.ax = function;
    regs.cx = cx;
    regs.dx = dx;
    Intr(0x33, regs);
    return regs;
}

using MouseTest = MachineTest;

TEST_F(MouseTest, ResetAnswersTwoButtonsHidesAndCentres) {
    Registers regs = Call(0);
    EXPECT_EQ(regs.ax, 0xFFFF);
    EXPECT_EQ(regs.bx, 2);
    EXPECT_FALSE(MousePointerState().visible);
    regs = Call(3);
    EXPECT_EQ(regs.cx, 320);  // text mode: 640 x 200 units
    EXPECT_EQ(regs.dx, 96);   // 100, in whole cells of 8
}

TEST_F(MouseTest, ShowCounterNeverRisesAboveZero) {
    Call(1);
    Call(1);
    EXPECT_TRUE(MousePointerState().visible);
    Call(2);
    EXPECT_FALSE(MousePointerState().visible);
    Call(1);
    EXPECT_TRUE(MousePointerState().visible);
    Call(2);
    Call(2);
    Call(1);
    EXPECT_FALSE(MousePointerState().visible);
}

TEST_F(MouseTest, LimitsClampHostMovesAndSetPosition) {
    Call(7, 630, 0);  // given the wrong way round
    Call(8, 183, 190);
    MouseHostMove(700, 0);
    Registers regs = Call(3);
    EXPECT_EQ(regs.cx, 624);  // 630, reported in whole cells in text mode
    EXPECT_EQ(regs.dx, 176);  // 183 in cells
    Call(4, 5, 500);
    EXPECT_EQ(MousePointerState().x, 5);
    EXPECT_EQ(MousePointerState().y, 190);
}

TEST_F(MouseTest, ButtonsAsHeld) {
    MouseHostButtons(3);
    EXPECT_EQ(Call(3).bx, 3);
    MouseHostButtons(0);
    EXPECT_EQ(Call(3).bx, 0);
}

}  // namespace
