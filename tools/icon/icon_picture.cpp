#include "tools/icon/icon_picture.h"

#include <algorithm>

#include "tools/pictures/picture_set.h"

namespace {

// The square of the 640 x 480 menu picture that holds the "K".
constexpr int kLeft = 28, kTop = 6, kSide = 100;

}  // namespace

// Each pixel of the icon is the mean of the picture's pixels it covers,
// weighted by how much of each it covers, so that every size keeps the
// picture's colours (whole pixels doubled where the icon is larger).
std::vector<uint8_t> MakeIconPixels(int size) {
    IndexedImage menu = MakeMenuPicture();
    std::vector<uint8_t> icon(static_cast<size_t>(size) * size * 3);
    double step = static_cast<double>(kSide) / size;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double sum[3] = {0, 0, 0}, area = 0;
            for (int sy = static_cast<int>(y * step); sy < kSide && sy < (y + 1) * step; ++sy) {
                double h = std::min<double>(sy + 1, (y + 1) * step) - std::max<double>(sy, y * step);
                for (int sx = static_cast<int>(x * step); sx < kSide && sx < (x + 1) * step; ++sx) {
                    double w = std::min<double>(sx + 1, (x + 1) * step) - std::max<double>(sx, x * step);
                    size_t index = menu.pixels[static_cast<size_t>(kTop + sy) * menu.width + kLeft + sx];
                    for (int c = 0; c < 3; ++c) sum[c] += w * h * menu.palette[index * 3 + c];
                    area += w * h;
                }
            }
            for (int c = 0; c < 3; ++c)
                icon[(static_cast<size_t>(y) * size + x) * 3 + c] = static_cast<uint8_t>(sum[c] / area + 0.5);
        }
    }
    return icon;
}
