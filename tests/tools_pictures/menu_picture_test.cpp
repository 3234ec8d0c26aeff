// The menu background: what the reader program paints over it and bevels
// on it must fit. The loader puts picture row k on screen row k + 2, so
// these tests look at the picture through screen coordinates.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>

#include "tests/tools_pictures/picture_test_support.h"
#include "tools/pictures/picture_set.h"

namespace {

constexpr int kRowsAbovePicture = 2;

const IndexedImage& Menu() {
    static const IndexedImage menu = MakeMenuPicture();
    return menu;
}

// The menu screen as the loader leaves it: two black rows, then the picture.
struct Screen {
    IndexedImage pixels;

    explicit Screen(const IndexedImage& picture) : pixels(picture) {
        pixels.pixels.assign(pixels.pixels.size(), 0);
        for (int y = kRowsAbovePicture; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) {
                pixels.pixels[static_cast<size_t>(y) * 640 + x] = PixelIndex(picture, x, y - kRowsAbovePicture);
            }
        }
    }
    uint8_t At(int x, int y) const { return PixelIndex(pixels, x, y); }
    void Line(int x1, int y1, int x2, int y2, uint8_t colour) {
        for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) {
            for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) {
                pixels.pixels[static_cast<size_t>(y) * 640 + x] = colour;
            }
        }
    }
};

struct Frame {
    int x1, y1, x2, y2;
};

// The six buttons' frames: quit, turn page, charts voting, music off, 1, 2.
constexpr std::array<Frame, 6> kFrames = {{{3, 184, 64, 206},
                                           {69, 184, 306, 206},
                                           {311, 184, 483, 206},
                                           {488, 184, 582, 206},
                                           {587, 184, 609, 206},
                                           {614, 184, 635, 206}}};

TEST(MenuPicture, IsWhiteWhereTheTitlesGoAndFramedAroundIt) {
    const Screen screen(Menu());
    for (int y = 213; y <= 476; ++y) {
        for (int x = 3; x <= 636; ++x) {
            ASSERT_EQ(screen.At(x, y), 15) << "title area at " << x << "," << y;
        }
    }
    // The margins left, right and below are picture, not title area.
    for (int y = 213; y <= 479; ++y) {
        for (int x : {0, 1, 2, 637, 638, 639}) {
            EXPECT_NE(screen.At(x, y), 15) << x << "," << y;
        }
    }
    for (int x = 0; x < 640; ++x) {
        for (int y : {477, 478, 479}) {
            EXPECT_NE(screen.At(x, y), 15) << x << "," << y;
        }
    }
}

TEST(MenuPicture, PaletteKeepsTheProgramsColoursReadable) {
    const IndexedImage& menu = Menu();
    EXPECT_GE(EntryLuma(menu, 15), 220) << "title area";
    EXPECT_GE(EntryLuma(menu, 15) - EntryLuma(menu, 4), 110) << "titles on the title area";
    EXPECT_GE(EntryLuma(menu, 15) - EntryLuma(menu, 1), 110) << "headings on the title area";
    EXPECT_GE(EntryLuma(menu, 15) - EntryLuma(menu, 3), 60) << "bullets on the title area";
    EXPECT_LE(EntryLuma(menu, 0), 10) << "bullet shadows and bevels";
    EXPECT_GE(EntryLuma(menu, 7) - EntryLuma(menu, 0), 120) << "the pressed bevel's light edge";
}

// Pressing a button draws the sunken bevel with colours read from the
// picture around the frame; releasing it draws the raised one. Both must
// look like bevels, and a press and release must leave the picture as it was.
TEST(MenuPicture, ButtonBevelsSurviveAPressAndRelease) {
    for (const Frame& f : kFrames) {
        SCOPED_TRACE(f.x1);
        const Screen original(Menu());
        Screen screen = original;
        const uint8_t light = screen.At(f.x1 - 1, f.y1 - 1);
        const uint8_t dark = screen.At(f.x2 + 1, f.y2 + 1);
        EXPECT_GE(EntryLuma(Menu(), light) - EntryLuma(Menu(), 0), 120) << "raised edge must be light";
        EXPECT_LE(EntryLuma(Menu(), dark), EntryLuma(Menu(), light) - 120) << "sunken edge must be dark";

        screen.Line(f.x1, f.y1, f.x2, f.y1, dark);
        screen.Line(f.x1 - 1, f.y1 - 1, f.x2 + 1, f.y1 - 1, dark);
        screen.Line(f.x1, f.y1, f.x1, f.y2, dark);
        screen.Line(f.x1 - 1, f.y1, f.x1 - 1, f.y2 + 1, dark);
        screen.Line(f.x1 - 1, f.y2 + 2, f.x2 + 1, f.y2 + 2, 7);
        screen.Line(f.x1, f.y2 + 1, f.x2 + 1, f.y2 + 1, 7);
        screen.Line(f.x2, f.y1 + 1, f.x2, f.y2, 7);
        screen.Line(f.x2 + 1, f.y1, f.x2 + 1, f.y2 + 1, 7);
        EXPECT_NE(screen.At(f.x1, f.y1), original.At(f.x1, f.y1)) << "a press shows";

        screen.Line(f.x1, f.y1, f.x2, f.y1, light);
        screen.Line(f.x1 - 1, f.y1 - 1, f.x2 + 1, f.y1 - 1, light);
        screen.Line(f.x1, f.y1 + 1, f.x1, f.y2, light);
        screen.Line(f.x1 - 1, f.y1, f.x1 - 1, f.y2 + 1, light);
        screen.Line(f.x1, f.y2 + 1, f.x2, f.y2 + 1, 0);
        screen.Line(f.x1 - 1, f.y2 + 2, f.x2 + 1, f.y2 + 2, 0);
        screen.Line(f.x2, f.y1 + 1, f.x2, f.y2, 0);
        screen.Line(f.x2 + 1, f.y1, f.x2 + 1, f.y2 + 1, 0);
        EXPECT_TRUE(screen.pixels.pixels == original.pixels.pixels) << "the release restores the picture";
    }
}

TEST(MenuPicture, EveryButtonHasALabelOnAnEvenFace) {
    const Screen screen(Menu());
    for (const Frame& f : kFrames) {
        SCOPED_TRACE(f.x1);
        std::map<uint8_t, int> counts;
        for (int y = f.y1 + 1; y <= f.y2; ++y) {
            for (int x = f.x1 + 1; x <= f.x2 - 1; ++x) {
                ++counts[screen.At(x, y)];
            }
        }
        int face = 0;
        for (const auto& [colour, count] : counts) {
            face = std::max(face, count);
        }
        const int area = (f.x2 - f.x1 - 1) * (f.y2 - f.y1);
        EXPECT_GE(face, area / 2) << "one face colour";
        EXPECT_GE(area - face, 15) << "a label on the face";
    }
}

TEST(MenuPicture, HeadingArtworkFillsTheTopInManyColours) {
    const Screen screen(Menu());
    std::set<uint8_t> used;
    for (int y = 2; y <= 181; ++y) {
        for (int x = 0; x < 640; ++x) {
            used.insert(screen.At(x, y));
        }
    }
    EXPECT_GE(used.size(), 14u);
}

}  // namespace
