// "Ottar Fenk: No Sports": a screen-printed gig poster for the band NO
// SPORTS: yellow paper with halftone dots, the band's name in heavy black
// letters printed slightly off the red, a football under a "forbidden"
// sign, and the dates of the gig.

#include <cmath>
#include <string>

#include "tools/pictures/bitmap_font.h"
#include "tools/pictures/noise.h"
#include "tools/pictures/picture_set.h"
#include "tools/pictures/quantize.h"
#include "tools/pictures/rgb_canvas.h"
#include "tools/pictures/stroke_font.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;

const Rgb kPaper = Hex(0xF8D830);
const Rgb kInk = Hex(0x141010);
const Rgb kRed = Hex(0xE02820);
const Rgb kWhite = Hex(0xFFF8E8);

// Halftone: dots on a diagonal grid, growing with the tone (0..1).
void PaintHalftone(RgbImage& image) {
    constexpr float kCell = 6;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float u = (static_cast<float>(x) + static_cast<float>(y)) / kCell / 1.414f;
            const float v = (static_cast<float>(x) - static_cast<float>(y)) / kCell / 1.414f;
            const float du = u - std::round(u), dv = v - std::round(v);
            const float d = std::sqrt(du * du + dv * dv) * kCell;
            const float tone = Clamp01(static_cast<float>(x + 2 * (kHeight - y)) / 560);
            const float radius = 0.4f + 2.9f * tone * tone;
            BlendPixel(image, x, y, Hex(0xF08A20), Clamp01(radius - d + 0.5f));
        }
    }
}

void PaintSunburst(RgbImage& image, float cx, float cy) {
    for (int k = 0; k < 16; k += 2) {
        const float a0 = static_cast<float>(k) * 3.14159f / 8, a1 = a0 + 3.14159f / 8;
        FillPolygon(image,
                    {{cx, cy},
                     {cx + 400 * std::cos(a0), cy + 400 * std::sin(a0)},
                     {cx + 400 * std::cos(a1), cy + 400 * std::sin(a1)}},
                    Hex(0xFFF070), 0.45f);
    }
}

void PaintBandName(RgbImage& image) {
    StrokeStyle style;
    style.unit = 3.25f;
    style.weight = 1.75f;
    style.spacing = 0.9f;
    const std::string name = "NO SPORTS";
    const float left = (kWidth - StrokeTextWidth(name, style)) / 2;
    // The red plate printed a little off the black one.
    const StrokeText red = LayoutStrokeText(name, left + 3, 9, style);
    LetterLook redLook;
    redLook.face = {{0.0f, kRed}, {1.0f, kRed}};
    PaintLetters(image, MeasureStrokeText(red, 2), redLook);
    const StrokeText black = LayoutStrokeText(name, left, 6, style);
    LetterLook inkLook;
    inkLook.face = {{0.0f, kInk}, {1.0f, kInk}};
    PaintLetters(image, MeasureStrokeText(black, 2), inkLook);
}

void PaintForbiddenBall(RgbImage& image) {
    constexpr float cx = 78, cy = 124, r = 36;
    FillDisc(image, cx + 3, cy + 3, r, kInk);
    FillDisc(image, cx, cy, r, kWhite);
    // The ball's patches: a pentagon in the middle and five cut by the rim.
    auto pentagon = [&](float px, float py, float size, float turn) {
        std::vector<std::pair<float, float>> points;
        for (int k = 0; k < 5; ++k) {
            const float a = turn + static_cast<float>(k) * 1.2566f;
            points.push_back({px + size * std::cos(a), py + size * std::sin(a)});
        }
        FillPolygon(image, points, kInk);
    };
    // Black patches: one in the middle, five around it, each joined to the
    // middle one and to its neighbours by the seams of the white patches.
    pentagon(cx, cy, 10, -1.5708f);
    for (int k = 0; k < 5; ++k) {
        const float a = -1.5708f + static_cast<float>(k) * 1.2566f;
        const float next = a + 1.2566f;
        const float px = cx + std::cos(a) * 29, py = cy + std::sin(a) * 29;
        pentagon(px, py, 9, a + 3.14159f);
        DrawThickLine(image, cx + std::cos(a) * 10, cy + std::sin(a) * 10, px - std::cos(a) * 9, py - std::sin(a) * 9,
                      1.3f, kInk);
        const float qx = cx + std::cos(next) * 29, qy = cy + std::sin(next) * 29;
        DrawThickLine(image, px + std::cos(a + 1.5708f) * 6, py + std::sin(a + 1.5708f) * 6,
                      qx + std::cos(next - 1.5708f) * 6, qy + std::sin(next - 1.5708f) * 6, 1.3f, kInk);
    }
    // Whatever spilled over the rim goes back to paper.
    for (int y = static_cast<int>(cy - r - 12); y <= static_cast<int>(cy + r + 12); ++y) {
        for (int x = static_cast<int>(cx - r - 12); x <= static_cast<int>(cx + r + 12); ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
            if (d > r + 0.5f && d < r + 11 && !(d < r + 4 && x > cx && y > cy)) {
                SetPixel(image, x, y, PixelAt(image, x, y).r > 200 ? PixelAt(image, x, y) : kPaper);
            }
        }
    }
    // The red "forbidden" ring and bar.
    for (int y = static_cast<int>(cy - r - 10); y <= static_cast<int>(cy + r + 10); ++y) {
        for (int x = static_cast<int>(cx - r - 10); x <= static_cast<int>(cx + r + 10); ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
            BlendPixel(image, x, y, kRed, Clamp01(5 - std::fabs(d - (r + 4)) + 0.5f));
        }
    }
    const float a = 0.785f;
    DrawThickLine(image, cx - std::cos(a) * (r + 4), cy - std::sin(a) * (r + 4), cx + std::cos(a) * (r + 4),
                  cy + std::sin(a) * (r + 4), 9, kRed);
}

void Text(RgbImage& image, const std::string& text, int x, int y, int scale, Rgb colour) {
    DrawSmallText(text, x, y, scale, [&](int px, int py) { SetPixel(image, px, py, colour); });
}

void CentredText(RgbImage& image, const std::string& text, int centre, int y, int scale, Rgb colour) {
    Text(image, text, centre - SmallTextWidth(text, scale) / 2, y, scale, colour);
}

void PaintGigDetails(RgbImage& image) {
    constexpr int kColumn = 222;
    FillPolygon(image, {{150, 70}, {300, 64}, {304, 96}, {152, 100}}, kInk);
    CentredText(image, "LIVE!", kColumn + 2, 69, 3, kRed);
    CentredText(image, "LIVE!", kColumn, 67, 3, kWhite);
    CentredText(image, "Samstag, 14. Oktober", kColumn, 106, 1, kInk);
    CentredText(image, "Jugendzentrum Kellerloch", kColumn, 118, 1, kInk);
    CentredText(image, "Einlass 20 Uhr", kColumn, 130, 1, kInk);
    CentredText(image, "Eintritt 8 DM", kColumn, 146, 2, kRed);
    FillRectRgb(image, 0, 176, kWidth - 1, kHeight - 1, kInk);
    CentredText(image, "Vorband: DIE TURNBEUTELVERGESSER", kWidth / 2, 180, 1, kPaper);
    Text(image, "Plakat: Ottar Fenk", kWidth - SmallTextWidth("Plakat: Ottar Fenk", 1) - 4, 189, 1, Hex(0x908060));
}

// A little wear: the paper shows through the ink in a few specks.
void Weather(RgbImage& image) {
    for (int y = 0; y < 172; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float n = ValueNoise(static_cast<float>(x) / 2.5f, static_cast<float>(y) / 2.5f, 303);
            if (n > 0.88f && Luma(PixelAt(image, x, y)) < 60) {
                BlendPixel(image, x, y, kPaper, 0.6f);
            }
        }
    }
}

}  // namespace

IndexedImage MakeNoSportsPicture() {
    RgbImage image = MakeRgbImage(kWidth, kHeight, kPaper);
    PaintSunburst(image, 78, 124);
    PaintHalftone(image);
    PaintBandName(image);
    PaintForbiddenBall(image);
    PaintGigDetails(image);
    Weather(image);
    QuantizeSettings settings;
    return QuantizeImage(image, settings);
}
