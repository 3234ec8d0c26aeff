// The window's own pixels get only the rows that changed: a band scaled
// alone must land exactly as the same rows of a scaling of the whole
// picture, and nothing outside the picture's place may be touched.

#include "host/live/scale_rows.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Fill for target pixels: any pixel still holding it after scaling was never written.
constexpr uint32_t kOutside = 0xDEADBEEF;

struct Target {
    Extent size;
    std::vector<uint32_t> pixels;
    // The size is multiplied as size_t, so large targets do not overflow int before the vector is
    // made.
    explicit Target(Extent s) : size(s), pixels(static_cast<size_t>(s.width) * s.height, kOutside) {}
    RowSpan Scale(const std::vector<uint32_t>& picture, Extent pictureSize, PictureRect place, RowSpan rows) {
        // The row stride is the target width, so rows are packed with no padding.
        return ScaleRows(picture.data(), pictureSize, place, rows, pixels.data(), size.width, size);
    }
};

TEST(ScaleRowsTest, BandsLandAsInTheWholePictureAndStayInsideTheirPlace) {
    struct Case {
        const char* name;
        Extent picture;
        Extent target;
        PictureRect place;
    };
    // The last two places lie partly outside the window: a negative origin, or 100+640 over a
    // width of 700 and 50+480 over a height of 500, so clipping is exercised.
    const Case cases[] = {
        {"640x480 at scale 2 in the window", {640, 480}, {1440, 1080}, {80, 60, 1280, 960}},
        {"720x400 text stretched to 4:3", {720, 400}, {720, 540}, {0, 0, 720, 540}},
        {"320x200 to 640x480", {320, 200}, {720, 540}, {40, 30, 640, 480}},
        {"a window smaller than the picture", {640, 480}, {500, 300}, {-20, -10, 640, 480}},
        {"a picture running off the right and the bottom", {320, 200}, {700, 500}, {100, 50, 640, 480}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> picture(static_cast<size_t>(c.picture.width) * c.picture.height);
        // A multiplicative hash of the index gives neighbouring pixels unlike 24-bit values, so a
        // row or column taken from the wrong place shows up.
        for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
        Target whole(c.target);
        whole.Scale(picture, c.picture, c.place, {0, c.picture.height - 1});
        Target banded(c.target);
        // Band heights cycle through these six, so bands start and end at many different rows.
        int bandRows[] = {1, 7, 16, 3, 100, 1000};
        for (int first = 0, i = 0; first < c.picture.height; first += bandRows[i++ % 6]) {
            // Trace: the first band is rows 0 to 0, then first moves by 1 and i is 1, so the next
            // is rows 1 to 7; bands are contiguous and cover each picture row exactly once.
            int last = std::min(first + bandRows[i % 6] - 1, c.picture.height - 1);
            banded.Scale(picture, c.picture, c.place, {first, last});
        }
        // A band edge that shifts, skips or repeats a window row makes the two targets differ.
        EXPECT_EQ(whole.pixels, banded.pixels);
        for (int y = 0; y < c.target.height; ++y)
            for (int x = 0; x < c.target.width; ++x) {
                bool inside =
                    x >= c.place.x && x < c.place.x + c.place.width && y >= c.place.y && y < c.place.y + c.place.height;
                uint32_t got = whole.pixels[static_cast<size_t>(y) * c.target.width + x];
                if (!inside) {
                    ASSERT_EQ(got, kOutside) << x << "," << y;
                    continue;
                }
                // The picture pixel under the window pixel's centre, as a renderer takes it.
                int px = (2 * (x - c.place.x) + 1) * c.picture.width / (2 * c.place.width);
                int py = (2 * (y - c.place.y) + 1) * c.picture.height / (2 * c.place.height);
                ASSERT_EQ(got, picture[static_cast<size_t>(py) * c.picture.width + px]) << x << "," << y;
            }
    }
}

}  // namespace
