// Compares a capture of the window with the headless host's shot of the
// same screen: the capture, sampled back at the centre of every picture
// pixel's place, must equal the shot pixel for pixel, and everything around
// the picture must be black.
//
//   window_compare CAPTURE.png SHOT.png X Y WIDTH HEIGHT
//
// X Y WIDTH HEIGHT: where the picture is expected in the capture.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "tests/platform/png_read.h"

namespace {

struct Place {
    int x, y, width, height;
};

bool Inside(const Place& p, int x, int y) { return x >= p.x && x < p.x + p.width && y >= p.y && y < p.y + p.height; }

int CompareBorder(const PngImage& capture, const Place& place) {
    int wrong = 0;
    for (int y = 0; y < capture.height; ++y)
        for (int x = 0; x < capture.width; ++x)
            if (!Inside(place, x, y) && (capture.At(x, y) & 0xFFFFFF) != 0) ++wrong;
    return wrong;
}

int ComparePicture(const PngImage& capture, const PngImage& shot, const Place& place) {
    int wrong = 0;
    Place box{shot.width, shot.height, -1, -1};  // bounds of the differences, as first and last
    for (int y = 0; y < shot.height; ++y) {
        int cy = place.y + static_cast<int>((2LL * y + 1) * place.height / (2LL * shot.height));
        for (int x = 0; x < shot.width; ++x) {
            int cx = place.x + static_cast<int>((2LL * x + 1) * place.width / (2LL * shot.width));
            uint32_t seen = capture.At(cx, cy) & 0xFFFFFF, expected = shot.At(x, y) & 0xFFFFFF;
            if (seen == expected) continue;
            box = {std::min(box.x, x), std::min(box.y, y), std::max(box.width, x), std::max(box.height, y)};
            if (++wrong <= 5)
                std::fprintf(stderr, "pixel (%d,%d): window %06X at (%d,%d), headless %06X\n", x, y, seen, cx, cy,
                             expected);
        }
    }
    if (wrong > 0)
        std::fprintf(stderr, "differences from (%d,%d) to (%d,%d) of the shot\n", box.x, box.y, box.width, box.height);
    return wrong;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: window_compare CAPTURE.png SHOT.png X Y WIDTH HEIGHT\n");
        return 2;
    }
    PngImage capture, shot;
    if (!ReadPng(argv[1], capture) || !ReadPng(argv[2], shot)) {
        std::fprintf(stderr, "window_compare: cannot read %s or %s\n", argv[1], argv[2]);
        return 2;
    }
    Place place{std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6])};
    if (place.x < 0 || place.y < 0 || place.x + place.width > capture.width ||
        place.y + place.height > capture.height) {
        std::fprintf(stderr, "window_compare: the capture is %dx%d, too small for the picture's place\n", capture.width,
                     capture.height);
        return 1;
    }
    int border = CompareBorder(capture, place);
    int picture = ComparePicture(capture, shot, place);
    std::printf("%s: %dx%d shot in %dx%d capture: %d pixels differ, %d border pixels not black\n", argv[1], shot.width,
                shot.height, capture.width, capture.height, picture, border);
    return picture == 0 && border == 0 ? 0 : 1;
}
