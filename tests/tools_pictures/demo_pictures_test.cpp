// The intro's pictures: what its scenes do with them must look right. The
// intro draws picture row k on screen row k + 1, so screen coordinates are
// turned into picture rows here.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "tests/tools_pictures/picture_test_support.h"
#include "tools/pictures/picture_set.h"

namespace {

constexpr int kRowsAbovePicture = 1;

uint8_t AtScreen(const IndexedImage& image, int x, int screenY) {
    return PixelIndex(image, x, screenY - kRowsAbovePicture);
}

void PutScreen(IndexedImage& image, int x, int screenY, uint8_t colour) {
    image.pixels[static_cast<size_t>(screenY - kRowsAbovePicture) * image.width + x] = colour;
}

// Copies a block grabbed from the picture to a screen position, as the
// intro's block operations do.
struct Block {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
};

Block Grab(const IndexedImage& image, int x1, int y1, int x2, int y2) {
    Block block{x2 - x1 + 1, y2 - y1 + 1, {}};
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            block.pixels.push_back(AtScreen(image, x, y));
        }
    }
    return block;
}

void Put(IndexedImage& image, const Block& block, int x0, int y0) {
    for (int y = 0; y < block.height; ++y) {
        for (int x = 0; x < block.width; ++x) {
            PutScreen(image, x0 + x, y0 + y, block.pixels[static_cast<size_t>(y) * block.width + x]);
        }
    }
}

TEST(DemoTitlePicture, HasTheLogoDotOnAnEvenSky) {
    const IndexedImage image = MakeDemoTitlePicture();
    const Block dot = Grab(image, 9, 66, 15, 73);
    const uint8_t sky = dot.pixels[0];
    int dotPixels = 0;
    for (uint8_t p : dot.pixels) {
        dotPixels += p != sky;
    }
    EXPECT_GE(dotPixels, 16) << "a dot to stamp";
    EXPECT_GE(EntryDistance(image, dot.pixels[3 * 7 + 3], sky), 80) << "the dot stands out of the sky";
    // Where the name is stamped, the block's own sky must meet the same sky,
    // or every dot would show as a little rectangle.
    int checked = 0, matching = 0;
    for (int column = 1; column <= 44; ++column) {
        for (int row = 1; row <= 7; ++row) {
            for (int y = 0; y < 8; ++y) {
                for (int x = 0; x < 7; ++x) {
                    if (dot.pixels[static_cast<size_t>(y) * 7 + x] == sky) {
                        ++checked;
                        matching += AtScreen(image, 7 * column + 2 + x, 8 * row + 10 + y) == sky;
                    }
                }
            }
        }
    }
    EXPECT_GE(matching, checked * 98 / 100);
}

TEST(DemoTitlePicture, LeavesRoomToReadPresents) {
    const IndexedImage image = MakeDemoTitlePicture();
    for (int y = 130; y <= 135; ++y) {
        for (int x = 135; x <= 173; ++x) {
            EXPECT_GE(std::fabs(EntryLuma(image, 4) - EntryLuma(image, AtScreen(image, x, y))), 80) << x << "," << y;
        }
    }
}

TEST(DemoScrollerPicture, HasABlackWindowAndColoursThatShowOnBlack) {
    const IndexedImage image = MakeDemoScrollerPicture();
    // The scroller erases its text by drawing it again in colour 0.
    for (int y = 72; y <= 77; ++y) {
        for (int x = 181; x <= 258; ++x) {
            ASSERT_EQ(AtScreen(image, x, y), 0) << x << "," << y;
        }
    }
    EXPECT_GE(EntryLuma(image, 12) - EntryLuma(image, 0), 120) << "the scroller's colour on black";
    EXPECT_GE(EntryLuma(image, 4) - EntryLuma(image, 0), 100) << "the frame wipe's colour on black";
}

TEST(DemoScrollerPicture, ObjectSlidesDownAndBackWithoutATrace) {
    const IndexedImage original = MakeDemoScrollerPicture();
    IndexedImage screen = original;
    const Block object = Grab(screen, 267, 71, 284, 84);
    int objectPixels = 0;
    for (uint8_t p : object.pixels) {
        objectPixels += p != 0;
    }
    EXPECT_GE(objectPixels, 80) << "an object to slide";
    for (int k = 1; k <= 8; ++k) {
        Put(screen, object, 267, 70 + k);
    }
    // Slid down: where it came from, the empty black slot shows, with no
    // copies of its top row left behind.
    for (int y = 71; y <= 78; ++y) {
        for (int x = 267; x <= 284; ++x) {
            EXPECT_EQ(AtScreen(screen, x, y), 0) << x << "," << y;
        }
    }
    for (int k = 8; k >= 1; --k) {
        Put(screen, object, 267, 70 + k);
    }
    EXPECT_TRUE(screen.pixels == original.pixels) << "back in place, the picture is as it was";
}

TEST(DemoCyclePicture, IsPaintedInTheCycledColours) {
    const IndexedImage image = MakeDemoCyclePicture();
    size_t cycled = 0;
    std::set<uint8_t> used;
    for (uint8_t p : image.pixels) {
        cycled += p >= 1 && p <= 253;
        used.insert(p);
    }
    EXPECT_GE(cycled, image.pixels.size() * 8 / 10);
    EXPECT_GE(used.size(), 200u);
}

TEST(DemoCyclePicture, CycledColoursFormOneSmoothLoop) {
    const IndexedImage image = MakeDemoCyclePicture();
    for (int i = 1; i <= 253; ++i) {
        const int next = i == 253 ? 1 : i + 1;
        EXPECT_LE(EntryDistance(image, i, next), 16) << "between " << i << " and " << next;
    }
}

// Panning wraps each row into the start of the next one; the seam should
// be no rougher than the picture is anyway.
TEST(DemoCyclePicture, RowsRunOnIntoTheNextRow) {
    const IndexedImage image = MakeDemoCyclePicture();
    double seam = 0, inside = 0;
    for (int y = 0; y + 1 < image.height; ++y) {
        seam += EntryDistance(image, PixelIndex(image, 319, y), PixelIndex(image, 0, y + 1));
        for (int x = 0; x + 1 < image.width; ++x) {
            inside += EntryDistance(image, PixelIndex(image, x, y), PixelIndex(image, x + 1, y));
        }
    }
    seam /= image.height - 1;
    inside /= static_cast<double>(image.height - 1) * (image.width - 1);
    EXPECT_LE(seam, inside * 1.5 + 1);
}

}  // namespace
