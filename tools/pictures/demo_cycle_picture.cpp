// The intro's colour-cycling picture: a dream landscape whose sky, sun
// rings and plain are painted in colours 1-253 along one cyclic palette,
// so that the rotation of those colours makes the aurora climb, the rings
// pull into the sun and the plain's bands roll towards the viewer. The
// mountains and stars use the colours the rotation leaves alone (0, 254,
// 255). The intro pans the picture sideways and each row continues with
// the start of the row below, so the picture is drawn on a helix: every
// shape is placed by the row coordinate y + x / 320, which climbs by one
// row over the width, and the right end of a row runs on into the next.

#include <cmath>

#include "tools/pictures/noise.h"
#include "tools/pictures/picture_set.h"
#include "tools/pictures/quantize.h"
#include "tools/pictures/rgb_canvas.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr int kCycled = 253;  // colours 1..253 rotate
constexpr uint8_t kBlack = 0;
constexpr uint8_t kFarHills = 254;
constexpr uint8_t kStar = 255;
constexpr int kHorizon = 118;
constexpr float kSunX = 160, kSunY = 92, kSunRadius = 20;
constexpr float kTau = 6.2831853f;

// One colour per cycled index, around the loop and back to its start.
void SetCyclePalette(IndexedImage& image) {
    const std::vector<GradientStop> loop = {{0.00f, Hex(0x180848)}, {0.14f, Hex(0x5A1490)}, {0.28f, Hex(0xD02C88)},
                                            {0.42f, Hex(0xFF7A38)}, {0.54f, Hex(0xFFD858)}, {0.66f, Hex(0x70F0A0)},
                                            {0.80f, Hex(0x20A0E0)}, {0.91f, Hex(0x2440A8)}, {1.00f, Hex(0x180848)}};
    for (int i = 0; i < kCycled; ++i) {
        SetPaletteColour(image, i + 1, GradientAt(loop, static_cast<float>(i) / kCycled));
    }
    SetPaletteColour(image, kBlack, Hex(0x000000));
    SetPaletteColour(image, kFarHills, Hex(0x2C1848));
    SetPaletteColour(image, kStar, Hex(0xFFFFFF));
}

// The cycled index for a position along the loop (any real number).
uint8_t LoopIndex(float t) {
    const float f = t - std::floor(t);
    return static_cast<uint8_t>(1 + std::min(kCycled - 1, static_cast<int>(f * kCycled)));
}

void Put(IndexedImage& image, int x, int y, uint8_t colour) {
    image.pixels[static_cast<size_t>(y) * kWidth + ((x % kWidth) + kWidth) % kWidth] = colour;
}

float Around(float x, float waves) { return kTau * waves * x / kWidth; }

// The row coordinate on the helix.
float HelixY(int x, int y) { return static_cast<float>(y) + static_cast<float>(x) / kWidth; }

// Aurora bands climbing the sky, swaying with whole waves across the width.
float SkyPhase(float x, float y) {
    return y / 150 + 0.06f * std::sin(Around(x, 2) + y / 19) + 0.04f * std::sin(Around(x, 3) - y / 11) +
           0.02f * std::sin(Around(x, 5) + y / 7);
}

void PaintSky(IndexedImage& image) {
    for (int y = 0; y < kHorizon; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float fx = static_cast<float>(x), fy = HelixY(x, y);
            const float d = std::hypot(fx - kSunX, (fy - kSunY) * 1.1f);
            float t = SkyPhase(fx, fy);
            if (d < kSunRadius * 3.2f) {
                // Rings around the sun, blending into the aurora at their edge.
                const float ring = d / 44;
                const float blend = SmoothStep(kSunRadius * 2.2f, kSunRadius * 3.2f, d);
                t = ring + (t - ring) * blend;
            }
            Put(image, x, y, LoopIndex(t));
        }
    }
    Rng rng{0xC7C1Eu};
    for (int i = 0; i < 70; ++i) {
        const int x = static_cast<int>(NextRange(rng, 0, kWidth));
        const int y = static_cast<int>(NextRange(rng, 0, kHorizon - 40));
        if (std::hypot(static_cast<float>(x) - kSunX, static_cast<float>(y) - kSunY) > kSunRadius * 3.4f) {
            Put(image, x, y, kStar);
        }
    }
}

void PaintSun(IndexedImage& image) {
    for (int y = static_cast<int>(kSunY - kSunRadius); y <= static_cast<int>(kSunY + kSunRadius); ++y) {
        for (int x = static_cast<int>(kSunX - kSunRadius); x <= static_cast<int>(kSunX + kSunRadius); ++x) {
            const float fy = HelixY(x, y);
            const float dx = static_cast<float>(x) + 0.5f - kSunX, dy = fy + 0.5f - kSunY;
            if (dx * dx + dy * dy > kSunRadius * kSunRadius) {
                continue;
            }
            // Slits through the lower half of the sun, wider towards its foot.
            const float below = (fy - kSunY) / kSunRadius;
            const bool slit = below > 0 && std::fmod(fy - kSunY, 6.0f) < 1 + below * 2.5f;
            Put(image, x, y, slit ? LoopIndex(SkyPhase(static_cast<float>(x), fy)) : kStar);
        }
    }
}

// Mountain silhouettes whose outline repeats across the width: ridged
// noise, so that the peaks come out sharp and the valleys round.
float Ridge(float x, float base, float height, int period, uint32_t seed) {
    float sum = 0, weight = 0.6f, total = 0;
    for (int octave = 0; octave < 4; ++octave) {
        const int cells = period << octave;
        const float n =
            WrappingNoise(x * static_cast<float>(cells) / kWidth, 0.5f, cells, seed + static_cast<uint32_t>(octave));
        sum += weight * (1 - std::fabs(2 * n - 1));
        total += weight;
        weight *= 0.5f;
    }
    const float peak = sum / total;
    return base - height * peak * peak;
}

void PaintMountains(IndexedImage& image) {
    for (int x = 0; x < kWidth; ++x) {
        // Ridge heights are given on the helix, so they shift by the tilt here.
        const float fx = static_cast<float>(x), tilt = fx / kWidth;
        const int far = static_cast<int>(std::ceil(Ridge(fx, kHorizon, 80, 4, 41) - tilt));
        const int near = static_cast<int>(std::ceil(Ridge(fx, kHorizon + 6, 52, 6, 42) - tilt));
        for (int y = far; y <= kHorizon; ++y) {
            Put(image, x, y, kFarHills);
        }
        for (int y = near; y <= kHorizon; ++y) {
            Put(image, x, y, kBlack);
        }
        if (near > far + 1) {
            Put(image, x, far, kStar);
        }
    }
}

// The plain: bands rolling in from the horizon, bent by long swells.
void PaintPlain(IndexedImage& image) {
    for (int y = kHorizon + 1; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Bands no finer than a few rows, even at the horizon.
            const float depth = 40.0f / (HelixY(x, y) - kHorizon + 18);
            const float swell = 0.18f * std::sin(Around(static_cast<float>(x), 2)) +
                                0.1f * std::sin(Around(static_cast<float>(x), 3) + 1.3f);
            const float t = depth * 1.4f + swell * depth * 0.5f + 0.3f;
            Put(image, x, y, LoopIndex(t));
        }
    }
}

}  // namespace

IndexedImage MakeDemoCyclePicture() {
    IndexedImage image;
    image.width = kWidth;
    image.height = kHeight;
    image.pixels.assign(static_cast<size_t>(kWidth) * kHeight, kBlack);
    SetCyclePalette(image);
    PaintSky(image);
    PaintSun(image);
    PaintMountains(image);
    PaintPlain(image);
    return image;
}
