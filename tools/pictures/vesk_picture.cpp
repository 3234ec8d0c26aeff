// "Vesk: Vesk": an abstract piece. A Julia set spun out in gold and teal
// over a deep blue ground, crossed by translucent geometry (rings, a
// tilted square, a beam) and signed with the artist's name.

#include <cmath>

#include "tools/pictures/picture_set.h"
#include "tools/pictures/quantize.h"
#include "tools/pictures/rgb_canvas.h"
#include "tools/pictures/stroke_font.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;

// Smooth escape count of the Julia set at a point, or -1 inside the set.
float EscapeCount(float x, float y) {
    constexpr float cx = -0.745f, cy = 0.113f;
    for (int i = 0; i < 200; ++i) {
        const float xx = x * x, yy = y * y;
        if (xx + yy > 256) {
            return static_cast<float>(i) - std::log2(std::log2(xx + yy) / 2);
        }
        y = 2 * x * y + cy;
        x = xx - yy + cx;
    }
    return -1;
}

void PaintFractal(RgbImage& image) {
    const std::vector<GradientStop> ramp = {{0.0f, Hex(0x040818)}, {0.2f, Hex(0x0C2858)},  {0.4f, Hex(0x108A8A)},
                                            {0.6f, Hex(0xE8C050)}, {0.75f, Hex(0xFFF6D8)}, {0.9f, Hex(0xD05A20)},
                                            {1.0f, Hex(0x401030)}};
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            Rgb sum;
            for (int s = 0; s < 4; ++s) {
                const float fx = (static_cast<float>(x) + 0.25f + 0.5f * static_cast<float>(s % 2) - 170) / 115;
                const float fy = (static_cast<float>(y) + 0.25f + 0.5f * static_cast<float>(s / 2) - 100) / 115;
                // Turned a little, so the spirals run diagonally.
                const float rx = fx * 0.92f - fy * 0.39f, ry = fx * 0.39f + fy * 0.92f;
                const float n = EscapeCount(rx, ry);
                const Rgb c = n < 0 ? Hex(0x02030A) : GradientAt(ramp, std::fmod(std::sqrt(n) * 0.18f, 1.0f));
                sum = Add(sum, c);
            }
            SetPixel(image, x, y, Scale(sum, 0.25f));
        }
    }
}

void PaintGeometry(RgbImage& image) {
    // Rings around a point off the centre.
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float d = std::hypot(static_cast<float>(x) - 96, static_cast<float>(y) - 70);
            const float ring = std::fabs(std::fmod(d, 22.0f) - 11) < 1.2f && d < 120 ? 1.0f : 0.0f;
            BlendPixel(image, x, y, Hex(0xFFFFFF), ring * 0.22f * Clamp01(1 - d / 130));
        }
    }
    // A tilted square of red glass.
    const float cx = 232, cy = 120, half = 44, a = 0.5f;
    std::vector<std::pair<float, float>> square;
    for (int k = 0; k < 4; ++k) {
        const float angle = a + 1.5708f * static_cast<float>(k);
        square.push_back({cx + std::cos(angle) * half * 1.414f, cy + std::sin(angle) * half * 1.414f});
    }
    FillPolygon(image, square, Hex(0xC01830), 0.35f);
    for (int k = 0; k < 4; ++k) {
        const auto [x0, y0] = square[static_cast<size_t>(k)];
        const auto [x1, y1] = square[static_cast<size_t>((k + 1) % 4)];
        DrawThickLine(image, x0, y0, x1, y1, 1.2f, Hex(0xFF8070), 0.8f);
    }
    // A beam of light from the top left, and three dots in a row.
    FillPolygon(image, {{0, 22}, {0, 40}, {320, 150}, {320, 118}}, Hex(0xFFF0C0), 0.12f);
    for (int k = 0; k < 3; ++k) {
        FillDisc(image, 40 + 14 * static_cast<float>(k), 168, 4.5f, Hex(0x101010));
        FillDisc(image, 40 + 14 * static_cast<float>(k), 168, 3, k == 1 ? Hex(0xE8C050) : Hex(0xF0F0F0));
    }
}

void Sign(RgbImage& image) {
    StrokeStyle style;
    style.unit = 1.3f;
    style.weight = 1.1f;
    style.spacing = 1.6f;
    style.slant = 0.25f;
    const StrokeText text = LayoutStrokeText("VESK", 256, 176, style);
    LetterLook look;
    look.face = {{0.0f, Hex(0xFF6040)}, {1.0f, Hex(0xB01020)}};
    look.outline = 1;
    look.outlineColour = Hex(0x100008);
    PaintLetters(image, MeasureStrokeText(text, 2), look);
}

}  // namespace

IndexedImage MakeVeskPicture() {
    RgbImage image = MakeRgbImage(kWidth, kHeight, Hex(0x000000));
    PaintFractal(image);
    PaintGeometry(image);
    Sign(image);
    QuantizeSettings settings;
    settings.dither = 6;
    return QuantizeImage(image, settings);
}
