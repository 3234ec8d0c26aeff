// The intro's title picture: a night over mountains with a ruined tower,
// the moon low above the ridges, and high above them an even, dark sky on
// which the group's name is stamped dot by dot. The intro copies the dot
// at screen (9, 66)-(15, 73) across that sky, so the sky behind the name
// has to be one flat colour. The intro draws picture row k on screen row
// k + 1, hence the dot sits at picture rows 65-72.

#include <cmath>

#include "tools/pictures/noise.h"
#include "tools/pictures/picture_set.h"
#include "tools/pictures/quantize.h"
#include "tools/pictures/rgb_canvas.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr int kFlatSkyEnd = 76;  // rows 0..75 hold the name's even sky
// The dot's cell in picture coordinates, columns 9-15 and rows 65-72, all inside the flat band.
constexpr int kDotLeft = 9, kDotTop = 65, kDotRight = 15, kDotBottom = 72;
constexpr int kPresentsColour = 4;  // the intro writes "presents" in this colour

const Rgb kNightSky = Hex(0x070A1C);

void PaintSky(RgbImage& image) {
    // The lower gradient starts at the flat sky colour, so row 76 joins the flat band without a
    // step.
    const std::vector<GradientStop> lower = {
        {0.0f, kNightSky}, {0.45f, Hex(0x161838)}, {0.8f, Hex(0x2E2450)}, {1.0f, Hex(0x4A3458)}};
    FillRectRgb(image, 0, 0, kWidth - 1, kFlatSkyEnd - 1, kNightSky);
    FillGradientRect(image, 0, kFlatSkyEnd, kWidth - 1, 165, lower);
    // A fixed seed keeps the stars in the same places on every run.
    Rng rng{0x5A17E11u};
    for (int i = 0; i < 90; ++i) {
        const int x = static_cast<int>(NextRange(rng, 0, kWidth));
        const int y = static_cast<int>(NextRange(rng, 0, 110));
        // Stars skip the dot's cell and a one-pixel border around it, so the cell that the intro
        // copies holds only sky and bead.
        const bool nearDot = x >= kDotLeft - 1 && x <= kDotRight + 1 && y >= kDotTop - 1 && y <= kDotBottom + 1;
        if (!nearDot) {
            SetPixel(image, x, y, Mix(Hex(0x303C70), Hex(0xC8D0F0), NextUnit(rng)));
        }
    }
}

void PaintMoon(RgbImage& image) {
    constexpr float cx = 258, cy = 118, radius = 15;
    // The halo loop starts at kFlatSkyEnd and at x = 200, so it never touches rows 0-75.
    for (int y = kFlatSkyEnd; y < kHeight; ++y) {
        for (int x = 200; x < kWidth; ++x) {
            const float dx = static_cast<float>(x) - cx, dy = static_cast<float>(y) - cy;
            const float d = std::sqrt(dx * dx + dy * dy);
            // The halo is 0.55 strong at the moon's rim, since the squared term is 1 there. It
            // fades to nothing 40 pixels out.
            const float halo = Clamp01(1 - (d - radius) / 40);
            BlendPixel(image, x, y, Hex(0x6A6890), halo * halo * 0.55f);
        }
    }
    // The moon spans rows 102-134, below the flat band.
    for (int y = static_cast<int>(cy - radius - 1); y <= static_cast<int>(cy + radius + 1); ++y) {
        for (int x = static_cast<int>(cx - radius - 1); x <= static_cast<int>(cx + radius + 1); ++x) {
            const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float cover = Clamp01(radius - d + 0.5f);
            if (cover <= 0) {
                continue;
            }
            const float mare = FractalNoise(static_cast<float>(x) / 7, static_cast<float>(y) / 7, 3, 31);
            // Limb darkening: full brightness at the centre, 0.65 at the rim.
            const float limb = 1 - 0.35f * (d / radius) * (d / radius);
            // The darker shade appears where the fractal noise climbs from 0.45 to 0.7, giving
            // patches across the disc.
            Rgb moon = Mix(Hex(0xF0ECDC), Hex(0xA8A4A0), SmoothStep(0.45f, 0.7f, mare));
            BlendPixel(image, x, y, Scale(moon, limb), cover);
        }
    }
}

// Long thin clouds, lit from below by the moon.
void PaintClouds(RgbImage& image) {
    for (int y = 84; y < 140; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float n = FractalNoise(static_cast<float>(x) / 60, static_cast<float>(y) / 5, 4, 9);
            // Clouds appear where the noise passes 0.58–0.72. They fade in over rows 84-96, so the
            // band has no hard top edge.
            const float band = SmoothStep(0.58f, 0.72f, n) * SmoothStep(84, 96, static_cast<float>(y));
            // The lit colour peaks under the moon's x of 258 and falls to the dark one 110 pixels
            // away.
            const float moonLight = Clamp01(1 - std::fabs(static_cast<float>(x) - 258) / 110);
            const Rgb cloud = Mix(Hex(0x262848), Hex(0x8C88A8), moonLight * 0.8f);
            BlendPixel(image, x, y, cloud, band * 0.85f);
        }
    }
}

float RidgeHeight(float x, float base, float amplitude, float scale, uint32_t seed) {
    // The noise is sampled only along x, so each range is a 1-D profile. Higher noise raises the
    // ridge, giving a smaller y.
    return base - amplitude * FractalNoise(x / scale, 0.5f, 4, seed);
}

void PaintRange(RgbImage& image, float base, float amplitude, float scale, uint32_t seed, Rgb top, Rgb bottom) {
    for (int x = 0; x < kWidth; ++x) {
        const float ridge = RidgeHeight(static_cast<float>(x), base, amplitude, scale, seed);
        for (int y = static_cast<int>(ridge); y < kHeight; ++y) {
            // Only the first row gets partial cover. A ridge at 150.3 gives row 150 a cover of
            // 0.7, and every row below it gets 1.
            const float cover = Clamp01(static_cast<float>(y) + 1 - ridge);
            // The colour moves from top to bottom over the 40 rows under the ridge line.
            const float t = Clamp01((static_cast<float>(y) - ridge) / 40);
            BlendPixel(image, x, y, Mix(top, bottom, t), cover);
        }
    }
}

void PaintMist(RgbImage& image, int y0, int y1, Rgb colour, float strength, uint32_t seed) {
    for (int y = y0; y <= y1; ++y) {
        const float centre = static_cast<float>(y0 + y1) / 2;
        // A triangular falloff. For rows 146-160 the centre is 153 and the divisor is 8, so row
        // 146 gets 0.125 and row 153 gets 1. The +1 keeps the end rows above zero and avoids a
        // zero divisor.
        const float fall = 1 - std::fabs(static_cast<float>(y) - centre) / (static_cast<float>(y1 - y0) / 2 + 1);
        for (int x = 0; x < kWidth; ++x) {
            const float n = ValueNoise(static_cast<float>(x) / 40, static_cast<float>(y) / 6, seed);
            BlendPixel(image, x, y, colour, fall * strength * (0.5f + 0.5f * n));
        }
    }
}

// A ruined tower on the crag at the left, one window still lit.
void PaintTower(RgbImage& image) {
    const Rgb stone = Hex(0x05050C);
    // The crag polygon runs from the left edge down to the bottom. The tower polygon drawn next
    // stands on it.
    FillPolygon(image, {{0, 200}, {0, 128}, {30, 120}, {58, 132}, {90, 152}, {120, 170}, {150, 200}}, stone);
    FillPolygon(image,
                {{34, 124},
                 {36, 90},
                 {39, 86},
                 {42, 89},
                 {44, 82},
                 {47, 82},
                 {48, 79},
                 {52, 84},
                 {55, 83},
                 {57, 92},
                 {59, 128}},
                stone);
    // The lit window and its glow, with a second window in a dim colour lower down.
    FillRectRgb(image, 44, 99, 46, 103, Hex(0xF0A040));
    AddGlow(image, 45, 101, 7, Hex(0x603010), 0.8f);
    FillRectRgb(image, 51, 112, 52, 115, Hex(0x402818));
}

// A bare tree at the right edge of the foreground.
void PaintBranch(RgbImage& image, float x, float y, float angle, float length, float width, int depth, Rng& rng) {
    // Each call draws one segment and, while depth > 0, branches from its end. Depth 6 gives seven
    // levels.
    const float x1 = x + std::cos(angle) * length, y1 = y + std::sin(angle) * length;
    DrawThickLine(image, x, y, x1, y1, width, Hex(0x020206));
    if (depth == 0) {
        return;
    }
    // There are two children, or three when the draw is at least 2/3.
    const int children = 2 + static_cast<int>(NextUnit(rng) * 1.5f);
    for (int i = 0; i < children; ++i) {
        const float turn = NextRange(rng, -0.7f, 0.7f);
        // Each child turns up to 0.7 radians either way, keeps 60-80 % of the length and 68 % of
        // the width.
        PaintBranch(image, x1, y1, angle + turn, length * NextRange(rng, 0.6f, 0.8f), width * 0.68f, depth - 1, rng);
    }
}

void PaintForeground(RgbImage& image) {
    FillPolygon(image, {{170, 200}, {200, 186}, {250, 180}, {290, 172}, {320, 168}, {320, 200}}, Hex(0x040408));
    Rng rng{0x7EE5u};
    // -1.62 radians points nearly straight up, since y grows downward. The fixed seed keeps the
    // tree the same on each run.
    PaintBranch(image, 296, 176, -1.62f, 26, 4, 6, rng);
}

void PaintDot(RgbImage& image) {
    // A glowing bead; its corners keep the flat sky so that copies line up.
    constexpr float cx = 12.5f, cy = 69, radius = 3.1f;
    // Every pixel of the cell is written with SetPixel, not blended, so its contents do not depend
    // on earlier passes. Where cover is 0, it holds exactly kNightSky.
    for (int y = kDotTop; y <= kDotBottom; ++y) {
        for (int x = kDotLeft; x <= kDotRight; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float cover = Clamp01(radius - d + 0.5f);
            // The highlight is centred 1.2 pixels up-left of the bead centre and reaches four
            // pixels.
            const float light = Clamp01(1 - std::sqrt((dx + 1.2f) * (dx + 1.2f) + (dy + 1.2f) * (dy + 1.2f)) / 4);
            const Rgb bead = Mix(Hex(0x1848B8), Hex(0xF0FCFF), light);
            SetPixel(image, x, y, Mix(kNightSky, bead, cover));
        }
    }
}

}  // namespace

IndexedImage MakeDemoTitlePicture() {
    RgbImage image = MakeRgbImage(kWidth, kHeight, kNightSky);
    PaintSky(image);
    PaintMoon(image);
    PaintClouds(image);
    // Far range, its mist, near range and its mist go in that order, so each layer of mist veils
    // only what lies behind it.
    PaintRange(image, 154, 24, 55, 3, Hex(0x242444), Hex(0x16162C));
    PaintMist(image, 146, 160, Hex(0x5A5078), 0.5f, 5);
    PaintRange(image, 172, 22, 40, 4, Hex(0x14122A), Hex(0x0C0A1A));
    PaintMist(image, 170, 182, Hex(0x3A3458), 0.45f, 6);
    PaintTower(image);
    PaintForeground(image);
    // The dot is drawn after everything else, which leaves the cell exactly as PaintDot sets it.
    PaintDot(image);
    QuantizeSettings settings;
    // Pins palette entry 0 to black and entry 4, the "presents" colour, to a bright colour.
    settings.fixedEntries = {{0, Hex(0x000000)}, {kPresentsColour, Hex(0xD8E8FF)}};
    return QuantizeImage(image, settings);
}
