// The intro's closing picture: a sunset over the sea, a boat sailing off
// into it, and the team saying goodbye until the next issue.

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
// The sea starts on the row below this one and the sun's loop stops at it, so the lower part of
// the disc, down to row 156, never shows.
constexpr int kHorizon = 136;
constexpr float kSunX = 240, kSunY = 131, kSunRadius = 25;

void PaintSky(RgbImage& image) {
    FillGradientRect(image, 0, 0, kWidth - 1, kHorizon,
                     {{0.0f, Hex(0x0C1040)},
                      {0.35f, Hex(0x3A2470)},
                      {0.62f, Hex(0xA03C78)},
                      {0.85f, Hex(0xF07A48)},
                      {1.0f, Hex(0xFFC060)}});
    AddGlow(image, kSunX, kSunY, 110, Hex(0x603018), 0.7f);
    // Long flat clouds lit from below.
    for (int y = 70; y < kHorizon - 6; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Noise stretched 70 pixels wide by 4.5 tall gives long flat streaks, and the second
            // SmoothStep fades them in over rows 70 to 84.
            const float n = FractalNoise(static_cast<float>(x) / 70, static_cast<float>(y) / 4.5f, 3, 12);
            const float cloud = SmoothStep(0.5f, 0.62f, n) * SmoothStep(70, 84, static_cast<float>(y));
            // The cloud colour warms near the sun: lit is 1 at x = 240 and 0 from 150 pixels away,
            // and at most 80% of the warm colour is mixed in.
            const float lit = Clamp01(1 - std::fabs(static_cast<float>(x) - kSunX) / 150);
            BlendPixel(image, x, y, Mix(Hex(0x502860), Hex(0xFFB070), lit * 0.8f), cloud * 0.9f);
        }
    }
    // Drawn after the clouds so the disc covers them. The coverage kSunRadius - d + 0.5 smooths
    // the edge, full from half a pixel inside the rim and 0.5 on it, while t shades the disc from
    // pale at the top to orange at the bottom.
    for (int y = static_cast<int>(kSunY - kSunRadius); y <= kHorizon; ++y) {
        for (int x = static_cast<int>(kSunX - kSunRadius); x <= static_cast<int>(kSunX + kSunRadius); ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - kSunX, static_cast<float>(y) + 0.5f - kSunY);
            const float t = Clamp01((static_cast<float>(y) - (kSunY - kSunRadius)) / (2 * kSunRadius));
            BlendPixel(image, x, y, Mix(Hex(0xFFF8C0), Hex(0xFF9030), t), Clamp01(kSunRadius - d + 0.5f));
        }
    }
}

void PaintSea(RgbImage& image) {
    for (int y = kHorizon + 1; y < kHeight; ++y) {
        const float d = static_cast<float>(y - kHorizon);
        const Rgb water = Mix(Hex(0x5A2C5C), Hex(0x10102C), Clamp01(d / 55));
        for (int x = 0; x < kWidth; ++x) {
            // The noise's x scale widens with depth, so waves lengthen towards the viewer: 4.9
            // pixels at d = 1 and about 61 at d = 63.
            const float wave = ValueNoise(static_cast<float>(x) / (4 + d * 0.9f), d * 0.55f, 3);
            // The sun's path widens towards the viewer and breaks into glints.
            const float path = Clamp01(1 - std::fabs(static_cast<float>(x) - kSunX) / (18 + d * 1.3f));
            const float glint = SmoothStep(0.5f, 0.7f, wave) * path;
            const float sheen = SmoothStep(0.62f, 0.8f, wave) * 0.35f;
            // The sheen fades with depth, and on the bottom row (d = 63) it still keeps a tenth of
            // its strength.
            Rgb c = Mix(water, Hex(0xF08050), sheen * (1 - d / 70));
            c = Mix(c, Hex(0xFFE0A0), glint);
            SetPixel(image, x, y, c);
        }
    }
}

void PaintBoat(RgbImage& image) {
    const Rgb shade = Hex(0x140818);
    constexpr float x = 104, y = 148;
    FillPolygon(image, {{x - 13, y}, {x + 14, y}, {x + 10, y + 4}, {x - 9, y + 4}}, shade);
    DrawThickLine(image, x, y, x, y - 30, 1.2f, shade);
    FillPolygon(image, {{x + 1, y - 29}, {x + 1, y - 2}, {x + 15, y - 2}}, shade);
    FillPolygon(image, {{x - 1, y - 24}, {x - 1, y - 2}, {x - 11, y - 2}}, shade);
    // Six reflection strokes below the hull, three rows apart, narrow from a half width of 16 to 6
    // pixels and are drawn at 35% strength.
    for (int k = 0; k < 6; ++k) {
        const float w = 16 - static_cast<float>(k) * 2;
        DrawThickLine(image, x - w, y + 6 + static_cast<float>(k) * 3, x + w, y + 6 + static_cast<float>(k) * 3, 1,
                      shade, 0.35f);
    }
}

void PaintGull(RgbImage& image, float x, float y, float span) {
    const Rgb shade = Hex(0x1A0C24);
    // Four strokes trace a shallow M, running from each wing tip to the body, which sits span *
    // 0.2 below the centre.
    DrawThickLine(image, x - span, y - span * 0.4f, x - span * 0.4f, y - span * 0.1f, 1, shade);
    DrawThickLine(image, x - span * 0.4f, y - span * 0.1f, x, y + span * 0.2f, 1, shade);
    DrawThickLine(image, x, y + span * 0.2f, x + span * 0.4f, y - span * 0.1f, 1, shade);
    DrawThickLine(image, x + span * 0.4f, y - span * 0.1f, x + span, y - span * 0.4f, 1, shade);
}

void PaintFarewell(RgbImage& image) {
    StrokeStyle style;
    style.unit = 3.9f;
    style.weight = 1.35f;
    style.spacing = 1.3f;
    style.slant = 0.12f;
    const std::string word = "TSCHÜSS!";
    // Adds ten times slant times unit, about 4.7 pixels here, to the measured width before
    // centring, and the text then starts 3 pixels further left.
    const float width = StrokeTextWidth(word, style) + 10 * style.slant * style.unit;
    const StrokeText text = LayoutStrokeText(word, (kWidth - width) / 2 - 3, 24, style);
    LetterLook look;
    look.face = {{0.0f, Hex(0x3A6AD0)},
                 {0.44f, Hex(0xEEF6FF)},
                 {0.47f, Hex(0x4A2818)},
                 {0.7f, Hex(0xC06030)},
                 {1.0f, Hex(0xFFD898)}};
    look.bevel = 3;
    look.outline = 1.4f;
    look.outlineColour = Hex(0x0A0618);
    look.extrude = 5;
    look.extrudeDx = 0.6f;
    look.extrudeDy = 1;
    look.extrudeNear = Hex(0x7A3C90);
    look.extrudeFar = Hex(0x200C40);
    look.glow = 10;
    look.glowColour = Hex(0xFFA060);
    look.glowStrength = 0.35f;
    PaintLetters(image, MeasureStrokeText(text, 6), look);

    const std::string line = "Bis zur nächsten Ausgabe!";
    const int lineX = (kWidth - SmallTextWidth(line, 2)) / 2;
    // A dark copy one pixel right and below is drawn first as a drop shadow, then the text over
    // it, its colour going from white at row 90 towards gold 18 rows down.
    DrawSmallText(line, lineX + 1, 91, 2, [&](int x, int y) { BlendPixel(image, x, y, Hex(0x100820), 0.8f); });
    DrawSmallText(line, lineX, 90, 2, [&](int x, int y) {
        SetPixel(image, x, y, Mix(Hex(0xFFFFFF), Hex(0xFFD890), static_cast<float>(y - 90) / 18));
    });
    const std::string team = "Eure TARVIMOR-Crew";
    // Centred, then moved 20 pixels left.
    const int teamX = (kWidth - SmallTextWidth(team, 1)) / 2 - 20;
    DrawSmallText(team, teamX + 1, 111, 1, [&](int x, int y) { SetPixel(image, x, y, Hex(0x200C30)); });
    DrawSmallText(team, teamX, 110, 1, [&](int x, int y) { SetPixel(image, x, y, Hex(0xFFE8C8)); });
}

}  // namespace

IndexedImage MakeDemoGoodbyePicture() {
    // Each later painter draws over the earlier ones, so this order leaves the farewell text on
    // top.
    RgbImage image = MakeRgbImage(kWidth, kHeight, Hex(0x000000));
    PaintSky(image);
    PaintSea(image);
    PaintBoat(image);
    PaintGull(image, 40, 96, 6);
    PaintGull(image, 58, 88, 4);
    PaintGull(image, 290, 84, 5);
    PaintFarewell(image);
    QuantizeSettings settings;
    // Entry 0 is fixed to black before the picture is quantized into the indexed image.
    settings.fixedEntries = {{0, Hex(0x000000)}};
    return QuantizeImage(image, settings);
}
