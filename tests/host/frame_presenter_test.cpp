// The live hosts' presenter: a picture is rendered again only when what it
// is made of changed, a blink redraws and hands on only its rows, and a
// screen that lost its picture gets the whole of it.

#include "host/live/frame_presenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "machine/core/memory.h"
#include "machine/machine.h"
#include "machine/vga/vga.h"

namespace {

class FramePresenterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        CreateMachine(MachineSettings{});
        StartPresenter(presenter, {640, 480});
    }
    void TearDown() override { DestroyMachine(); }

    // The first moment after 0 at which the cursor's blink looks otherwise.
    static uint64_t NextBlinkNs() {
        uint32_t phase = VgaTimedLook(0).phase;
        uint64_t t = 0;
        while (VgaTimedLook(t).phase == phase && t < 2'000'000'000) t += 1'000'000;
        return t;
    }
    // What the screen should show: a whole picture rendered at timeNs.
    static std::vector<uint32_t> Whole(uint64_t timeNs) {
        std::vector<uint32_t> rgb(kVgaMaxFramePixels);
        RenderPicture(rgb.data(), timeNs, false);
        return rgb;
    }

    FramePresenter presenter;
};

TEST_F(FramePresenterTest, ANewSizeIsWholeAndTheSamePictureIsNotRenderedAgain) {
    FrameUpdate first = TakePicture(presenter, 0, false, false);
    EXPECT_TRUE(first.rendered);
    EXPECT_TRUE(first.whole);
    EXPECT_EQ(first.rows.first, 0);
    EXPECT_EQ(first.rows.last, 399);
    EXPECT_EQ(presenter.shownSize.width, 720);

    FrameUpdate again = TakePicture(presenter, 0, false, false);
    EXPECT_FALSE(again.rendered);
    EXPECT_LT(again.rows.last, again.rows.first);

    FrameUpdate lost = TakePicture(presenter, 0, false, true);
    EXPECT_TRUE(lost.whole);
    EXPECT_EQ(lost.rows.last, 399);
}

TEST_F(FramePresenterTest, ABlinkHandsOnOnlyTheCursorsRows) {
    TakePicture(presenter, 0, false, false);
    uint64_t blinkNs = NextBlinkNs();
    FrameUpdate blink = TakePicture(presenter, blinkNs, false, false);
    ASSERT_TRUE(blink.rendered);
    EXPECT_FALSE(blink.whole);
    TimedLook look = VgaTimedLook(blinkNs);
    EXPECT_GE(blink.rows.first, look.firstLine);
    EXPECT_LE(blink.rows.last, look.lastLine);
    EXPECT_LE(blink.rows.last - blink.rows.first, 15);  // within one text row
    std::vector<uint32_t> expected = Whole(blinkNs);
    EXPECT_TRUE(std::equal(expected.begin(), expected.begin() + 720 * 400, presenter.shown.begin()));
}

TEST_F(FramePresenterTest, AWrittenCharacterHandsOnItsTextRowOnly) {
    TakePicture(presenter, 0, false, false);
    PokeByte(0xB800, (10 * 80 + 40) * 2, 'X');
    FrameUpdate update = TakePicture(presenter, 0, false, false);
    ASSERT_TRUE(update.rendered);
    EXPECT_FALSE(update.whole);
    EXPECT_GE(update.rows.first, 10 * 16);
    EXPECT_LE(update.rows.last, 10 * 16 + 15);
    std::vector<uint32_t> expected = Whole(0);
    EXPECT_TRUE(std::equal(expected.begin(), expected.begin() + 720 * 400, presenter.shown.begin()));
}

}  // namespace
