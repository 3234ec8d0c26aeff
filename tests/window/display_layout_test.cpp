/*
 * Tests the host's picture layout: DisplayShape stretches a frame to a 4:3 shape, PlacePicture
 * centres the frame in an output area either at a whole multiple of that shape or scaled smoothly,
 * ChooseWindowScale picks a window scale, and DriverToWindow and WindowToDriver convert between
 * mouse driver positions and window pixels.
 */
#include "host/live/display_layout.h"

#include <gtest/gtest.h>

namespace {

struct ShapeCase {
    Extent frame;
    Extent shape;
};

// Only one side grows to reach 4:3: 720x400 keeps its 720 columns and gets 720 * 3 / 4 = 540
// lines, and every 640-wide frame becomes 640x480.
TEST(DisplayLayout, EveryModeGetsTheMonitorsFourToThreeShape) {
    const ShapeCase cases[] = {
        {{640, 480}, {640, 480}}, {{320, 200}, {640, 480}}, {{640, 350}, {640, 480}},
        {{640, 400}, {640, 480}}, {{720, 400}, {720, 540}},
    };
    for (const ShapeCase& c : cases) {
        Extent shape = DisplayShape(c.frame);
        EXPECT_EQ(shape.width, c.shape.width) << c.frame.width << "x" << c.frame.height;
        EXPECT_EQ(shape.height, c.shape.height) << c.frame.width << "x" << c.frame.height;
    }
}

struct PlaceCase {
    const char* what;
    Extent frame;
    Extent output;
    bool smooth;
    PictureRect expected;
};

// Worked case: 640x480 in a 1500x1000 window doubles to 1280x960, centred at ((1500 - 1280) / 2,
// (1000 - 960) / 2) = (110, 20). A 360x400 window fits 720x540 only shrunk to 360x270, with (400 -
// 270) / 2 = 65 above.
TEST(DisplayLayout, PicturesArePlacedWholePixelOrSmoothAndCentred) {
    const PlaceCase cases[] = {
        {"text fills the unit window", {720, 400}, {720, 540}, false, {0, 0, 720, 540}},
        {"640x480 as it is, framed in black", {640, 480}, {720, 540}, false, {40, 30, 640, 480}},
        {"320x200 doubled across, 2.4 times down", {320, 200}, {720, 540}, false, {40, 30, 640, 480}},
        {"640x350 to 4:3", {640, 350}, {1440, 1080}, false, {80, 60, 1280, 960}},
        {"a larger window: the largest whole multiple", {640, 480}, {1500, 1000}, false, {110, 20, 1280, 960}},
        {"full screen on 1280x1024", {640, 480}, {1280, 1024}, false, {0, 32, 1280, 960}},
        {"a window smaller than the shape: fitted", {720, 400}, {360, 400}, false, {0, 65, 360, 270}},
        {"smooth fills the window at 4:3", {640, 480}, {720, 540}, true, {0, 0, 720, 540}},
        {"smooth in a wide window", {320, 200}, {1920, 1080}, true, {240, 0, 1440, 1080}},
    };
    for (const PlaceCase& c : cases) {
        PictureRect r = PlacePicture(c.frame, c.output, c.smooth);
        EXPECT_EQ(r.x, c.expected.x) << c.what;
        EXPECT_EQ(r.y, c.expected.y) << c.what;
        EXPECT_EQ(r.width, c.expected.width) << c.what;
        EXPECT_EQ(r.height, c.expected.height) << c.what;
    }
}

// A nonzero request is returned as it is, even when it does not fit; zero asks for the largest
// scale, and the result is at least one.
TEST(DisplayLayout, WindowScaleIsTheOneAskedForOrTheLargestThatFits) {
    EXPECT_EQ(ChooseWindowScale(3, {800, 600}), 3);
    EXPECT_EQ(ChooseWindowScale(0, {1920, 1016}), 1);
    EXPECT_EQ(ChooseWindowScale(0, {2560, 1376}), 2);
    EXPECT_EQ(ChooseWindowScale(0, {3840, 2096}), 3);
    EXPECT_EQ(ChooseWindowScale(0, {640, 400}), 1);  // never below one
}

// Every driver position survives the way to the window and back, so that
// following the program's set-position does not move the pointer again.
TEST(DisplayLayout, DriverPositionsRoundTripThroughTheWindow) {
    // start and length give the picture's span on one window axis in pixels; range is the number
    // of driver positions across it.
    struct Axis {
        int start, length, range;
    };
    const Axis axes[] = {{0, 720, 640},  {0, 540, 200},  {40, 640, 320}, {30, 480, 200},
                         {40, 640, 640}, {30, 480, 480}, {0, 1440, 640}, {32, 960, 350}};
    for (const Axis& a : axes) {
        // Every driver position must land on a pixel inside the picture and map back to itself.
        for (int d = 0; d < a.range; ++d) {
            int w = DriverToWindow(d, a.start, a.length, a.range);
            ASSERT_GE(w, a.start);
            ASSERT_LT(w, a.start + a.length);
            ASSERT_EQ(WindowToDriver(w, a.start, a.length, a.range), d)
                << "range " << a.range << " over " << a.length << " pixels";
        }
    }
}

// Positions left of the picture clamp to 0 and right of its last pixel 679 clamp to 319; inside,
// two pixels make one driver step, so 40 and 41 give 0 and 42 gives 1.
TEST(DisplayLayout, WindowPositionsOutsideThePictureGiveTheNearestEdge) {
    EXPECT_EQ(WindowToDriver(5, 40, 640, 320), 0);
    EXPECT_EQ(WindowToDriver(-20, 40, 640, 320), 0);
    EXPECT_EQ(WindowToDriver(700, 40, 640, 320), 319);
    EXPECT_EQ(WindowToDriver(679, 40, 640, 320), 319);
    EXPECT_EQ(WindowToDriver(41, 40, 640, 320), 0);
    EXPECT_EQ(WindowToDriver(42, 40, 640, 320), 1);
}

}  // namespace
