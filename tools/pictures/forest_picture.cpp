// "Im Wald": a path into a misty pine forest, sunbeams falling through the
// trees, ferns and a few toadstools in front; 640 x 480 in 16 colours,
// painted in true colour and dithered onto a palette of greens, barks and
// fog.

#include <array>
#include <cmath>
#include <string>

#include "tools/pictures/bitmap_font.h"
#include "tools/pictures/noise.h"
#include "tools/pictures/picture_set.h"
#include "tools/pictures/quantize.h"
#include "tools/pictures/rgb_canvas.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kGround = 300;    // where the forest floor meets the far trees
constexpr float kLightX = 380;  // the clearing the light falls from

// The 16 fixed palette colours. Sign writes indices 0 and 13 into this table directly.
const std::array<uint32_t, 16> kPalette = {0x050C08, 0x0F2414, 0x1C3C1E, 0x2C5A28, 0x467A32, 0x6C9C40,
                                           0xA8C860, 0x2A1A10, 0x4C3420, 0x7C5A34, 0xB89060, 0x5E7A78,
                                           0x98B0A4, 0xE0E8C8, 0xFFF8D0, 0xB02818};

// How much of the fog's colour a layer at this depth takes (0 near, 1 far).
Rgb Fogged(Rgb colour, float fog, float y) {
    // The haze is the lighter colour at row 200 and moves toward the darker one as rows get
    // farther away, fully at 260 rows. For example, row 460 takes the darker colour.
    const Rgb haze = Mix(Hex(0xE0E8C8), Hex(0x98B0A4), Clamp01(std::fabs(y - 200) / 260));
    return Mix(colour, haze, fog);
}

void PaintHaze(RgbImage& image) {
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The distance is elliptical: x is squeezed by 1.4, around (kLightX, 150). Full
            // darkness is reached 420 units out.
            const float d = std::hypot((static_cast<float>(x) - kLightX) / 1.4f, static_cast<float>(y) - 150);
            const Rgb c = Mix(Hex(0xF0F0D0), Hex(0x6E8C84), Clamp01(d / 420));
            SetPixel(image, x, y, c);
        }
    }
}

// A pine: a straight trunk and, from its top down to crownEnd (a fraction
// of the height), ragged tiers of drooping branches lit from the clearing.
void PaintPine(RgbImage& image, float x, float top, float base, float width, float fog, float crownEnd, uint32_t seed) {
    const float height = base - top;
    const Rgb needles = Hex(0x1C3C1E), lit = Hex(0x6C9C40), bark = Hex(0x4C3420);
    const float trunk = std::max(1.5f, width * 0.1f);
    // The trunk starts 5 % of the height below the top, inside the crown, and runs four rows past
    // the base into the ground.
    for (int y = static_cast<int>(top + height * 0.05f); y < static_cast<int>(base + 4); ++y) {
        for (int px = static_cast<int>(x - trunk - 1); px <= static_cast<int>(x + trunk + 1); ++px) {
            const float u = (static_cast<float>(px) + 0.5f - x) / trunk;
            if (std::fabs(u) < 1) {
                // The half of the trunk facing kLightX is lighter.
                const float shade = Clamp01(0.5f + 0.5f * (kLightX > x ? u : -u));
                // With trunk as the half-width, alpha reaches 1 within about one pixel of the
                // edge, which antialiases the sides.
                BlendPixel(image, px, y, Fogged(Mix(Hex(0x120C08), bark, shade), fog, static_cast<float>(y)),
                           Clamp01((1 - std::fabs(u)) * trunk));
            }
        }
    }
    // The crown ends with the broad bottom of a whole tier.
    const float phase = ValueNoise(x * 0.1f, 0, seed) * 3;
    // The phase, scaled by 3, shifts where the tiers fall for each tree. Larger crowns get more
    // tiers, from 7 up to 12.
    const float tiers = 7 + 5 * crownEnd;
    // crownEnd is rounded up to where a tier ends. For crownEnd 0.9, tiers 11.5 and phase 1.2:
    // floor(11.55) = 11, and (11 + 1 - 1.2) / 11.5 ≈ 0.939. At that row tierPosition reaches 12,
    // so the crown stops at a tier's full width.
    const float crownBottom = (std::floor(crownEnd * tiers + phase) + 1 - phase) / tiers;
    for (int y = static_cast<int>(top); y < static_cast<int>(top + height * crownBottom); ++y) {
        const float t = (static_cast<float>(y) - top) / height;
        // The crown width grows from 6 % at the top to 100 % at crownBottom.
        const float taper = 0.06f + 0.94f * std::pow(t / crownBottom, 0.8f);
        const float reach = width * taper;
        for (int px = static_cast<int>(x - reach - 3); px <= static_cast<int>(x + reach + 3); ++px) {
            const float side = (static_cast<float>(px) - x) / std::max(reach, 1.0f);
            // Branch tips droop: a tier's lower edge sinks towards the outside.
            const float wobble = 0.2f * ValueNoise(static_cast<float>(px) * 0.2f, t * 4, seed + 9);
            // The fraction of tierPosition runs 0 to 1 down each tier. Subtracting |side| makes
            // outer pixels take earlier values, so the tier edge sinks outward.
            const float tierPosition = t * tiers + phase - 0.45f * std::fabs(side) - wobble;
            const float tier = tierPosition - std::floor(tierPosition);
            // Each tier is 40 % of the reach at its top and widens to the full reach at its
            // bottom.
            const float half = reach * (0.4f + 0.6f * std::pow(tier, 0.6f));
            const float ragged =
                half * (1 - 0.45f * ValueNoise(static_cast<float>(px) * 0.45f, static_cast<float>(y) * 0.5f, seed));
            const float edge = ragged - std::fabs(static_cast<float>(px) - x);
            // Pixels half a pixel or more outside the ragged edge would get zero alpha.
            if (edge <= -0.5f) {
                continue;
            }
            // Branch tips at the bottom of each tier catch the light; the
            // shadow of the tier above darkens its top.
            const float towardsLight = (kLightX > x ? side : -side) * 0.5f + 0.5f;
            const float clump = ValueNoise(static_cast<float>(px) * 0.35f, static_cast<float>(y) * 0.6f, seed + 5);
            // Lower in the tier, facing the light and in brighter clumps the shade is higher. The
            // last term lifts the outer three pixels of the edge.
            const float shade =
                0.05f + 0.5f * tier + 0.35f * towardsLight + 0.5f * (clump - 0.5f) + 0.2f * Clamp01(1 - edge / 3);
            // A two-part ramp: below 0.5 from near-black to the needle colour, above 0.5 from
            // needles to the lit colour.
            const Rgb c = shade < 0.5f ? Mix(Hex(0x081810), needles, shade * 2) : Mix(needles, lit, (shade - 0.5f) * 2);
            BlendPixel(image, px, y, Fogged(c, fog, static_cast<float>(y)), Clamp01(edge + 0.5f));
        }
    }
}

void PaintTreeLayer(RgbImage& image, int count, float baseY, float minHeight, float maxHeight, float width, float fog,
                    float crownEnd, uint32_t seed) {
    Rng rng{seed};
    for (int i = 0; i < count; ++i) {
        // Trees are spread evenly over count equal slots, each placed 10-90 % of the way into its
        // slot.
        const float x = (static_cast<float>(i) + NextRange(rng, 0.1f, 0.9f)) * kWidth / static_cast<float>(count);
        // Only the foggier layers (fog above 0.3) keep 40 pixels on each side of the clearing
        // free. The near layer, at 0.25, may stand there.
        if (std::fabs(x - kLightX) < 40 && fog > 0.3f) {
            continue;  // keep the clearing open
        }
        const float height = NextRange(rng, minHeight, maxHeight);
        const float base = baseY + NextRange(rng, -6, 6);
        // Width, crown end and seed vary per tree, so neighbours differ.
        PaintPine(image, x, base - height, base, width * NextRange(rng, 0.8f, 1.2f), fog,
                  crownEnd * NextRange(rng, 0.85f, 1.1f), seed + static_cast<uint32_t>(i));
    }
}

void PaintGround(RgbImage& image) {
    for (int y = kGround - 10; y < kHeight; ++y) {
        // near runs from 0 at row 290 to 1 at row 480.
        const float near = Clamp01((static_cast<float>(y) - kGround + 10) / 190);
        // The path: narrow at the clearing, wide at the bottom, gently bending.
        const float centre = kLightX - 70 * near * near + 30 * std::sin(near * 3.5f);
        const float half = 6 + 150 * near * near;
        for (int x = 0; x < kWidth; ++x) {
            const float n = FractalNoise(static_cast<float>(x) / 14, static_cast<float>(y) / 6, 3, 51);
            Rgb moss = Mix(Hex(0x1C3C1E), Hex(0x467A32), n * (0.4f + 0.6f * near));
            moss = Fogged(moss, 0.55f * (1 - near), static_cast<float>(y));
            // The path's soft edge widens from 3 pixels in the distance to 11 at the bottom.
            const float onPath = Clamp01((half - std::fabs(static_cast<float>(x) - centre)) / (3 + 8 * near));
            Rgb path = Mix(Hex(0x7C5A34), Hex(0xB89060), Clamp01(n * 1.2f - 0.1f + (1 - near) * 0.4f));
            path = Fogged(path, 0.4f * (1 - near), static_cast<float>(y));
            // The ground fades in over rows 290-300, blending into the far trees painted before
            // it.
            const float fade = Clamp01((static_cast<float>(y) - kGround + 10) / 10);
            BlendPixel(image, x, y, Mix(moss, path, onPath), fade);
        }
    }
}

void PaintBigTrunk(RgbImage& image, float x, float width, float lean, uint32_t seed) {
    for (int y = 0; y < kHeight - 20; ++y) {
        // The lean moves the top of the trunk: at row 0 it is at x + lean, at the bottom at x.
        const float cx = x + lean * (kHeight - static_cast<float>(y)) / kHeight;
        // Between rows 330 and 450 the trunk flares to 1.6 times its width.
        const float flare = width * (1 + 0.6f * SmoothStep(330, 450, static_cast<float>(y)));
        for (int px = static_cast<int>(cx - flare - 1); px <= static_cast<int>(cx + flare + 1); ++px) {
            const float u = (static_cast<float>(px) + 0.5f - cx) / flare;  // -1..1 across the trunk
            if (std::fabs(u) > 1) {
                continue;
            }
            const float facing = (kLightX > cx ? u : -u);
            const float round = std::sqrt(1 - u * u);
            // Adding the seed to the noise x gives each trunk its own furrow pattern.
            const float furrow = FractalNoise(u * 6 + seed, static_cast<float>(y) / 28, 3, seed);
            float light = Clamp01(0.15f + 0.65f * round * (0.5f + 0.5f * facing) + 0.35f * (furrow - 0.5f));
            light *= 0.75f + 0.25f * SmoothStep(0.3f, 0.6f, ValueNoise(u * 3, static_cast<float>(y) / 9, seed + 7));
            Rgb c = light < 0.5f ? Mix(Hex(0x0C0806), Hex(0x4C3420), light * 2)
                                 : Mix(Hex(0x4C3420), Hex(0x9C7A50), (light - 0.5f) * 2);
            if (facing > 0.55f && light > 0.45f) {
                c = Mix(c, Hex(0x6C9C40), 0.25f * SmoothStep(0.5f, 0.8f, furrow));  // moss on the lit side
            }
            // The alpha reaches 1 about a pixel inside each side, as with the pine trunks.
            BlendPixel(image, px, y, c, Clamp01((1 - std::fabs(u)) * flare));
        }
    }
}

void PaintSunbeams(RgbImage& image) {
    const std::array<float, 5> offsets = {-120, -55, 0, 48, 110};
    for (float offset : offsets) {
        for (int y = 0; y < kHeight; ++y) {
            const float centre =
                kLightX + offset * (0.4f + static_cast<float>(y) / 300) - 0.25f * (static_cast<float>(y) - 150);
            const float half = 8 + static_cast<float>(y) * 0.06f;
            for (int x = static_cast<int>(centre - half - 4); x <= static_cast<int>(centre + half + 4); ++x) {
                const float edge = Clamp01((half - std::fabs(static_cast<float>(x) - centre)) / 6);
                // The beams are at most 28 % strong at the top and fade to nothing by row 470.
                const float fade = Clamp01(1 - static_cast<float>(y) / 470) * 0.28f;
                BlendPixel(image, x, y, Hex(0xFFF8D0), edge * fade);
            }
        }
    }
}

void PaintFern(RgbImage& image, float x, float y, float length, float angle, float curl, uint32_t seed) {
    Rng rng{seed};
    float px = x, py = y, a = angle;
    const int steps = 26;
    // Each of the 26 steps draws a stem segment that thins from about 2.2 to 0.6, then a leaflet
    // on each side at its end.
    for (int i = 0; i < steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        const float step = length / steps;
        const float nx = px + std::cos(a) * step, ny = py + std::sin(a) * step;
        DrawThickLine(image, px, py, nx, ny, 1.6f * (1 - t) + 0.6f, Hex(0x2C5A28));
        // Leaflet length follows a sine: short at the base, longest near the middle, and shrinking
        // toward the tip.
        const float leaf = length * 0.22f * std::sin(3.14159f * (0.15f + 0.85f * t)) * (1 - 0.4f * t);
        for (int side = -1; side <= 1; side += 2) {
            const float la = a + static_cast<float>(side) * (1.15f + NextRange(rng, -0.1f, 0.1f));
            const Rgb colour =
                Mix(Hex(0x467A32), Hex(0xA8C860), Clamp01(0.3f + 0.5f * t + 0.2f * static_cast<float>(side)));
            // The extra 0.2 × leaf on y makes every leaflet droop downward.
            DrawThickLine(image, nx, ny, nx + std::cos(la) * leaf, ny + std::sin(la) * leaf + leaf * 0.2f,
                          2.2f * (1 - 0.5f * t), colour);
        }
        px = nx;
        py = ny;
        // A constant turn per step curls the frond. Its sign sets which way it curls.
        a += curl;
    }
}

void PaintToadstool(RgbImage& image, float x, float y, float size) {
    FillPolygon(image,
                {{x - size * 0.22f, y},
                 {x + size * 0.22f, y},
                 {x + size * 0.16f, y - size * 0.9f},
                 {x - size * 0.16f, y - size * 0.9f}},
                Hex(0xE8E4D0));
    // A darker line along the right of the stalk shades it.
    DrawThickLine(image, x + size * 0.08f, y, x + size * 0.06f, y - size * 0.85f, size * 0.12f, Hex(0xA09A88), 0.6f);
    const float capY = y - size * 0.85f;
    for (int py = static_cast<int>(capY - size * 0.6f); py <= static_cast<int>(capY + 1); ++py) {
        for (int px = static_cast<int>(x - size); px <= static_cast<int>(x + size); ++px) {
            const float dx = (static_cast<float>(px) - x) / size, dy = (static_cast<float>(py) - capY) / (size * 0.6f);
            const float r = dx * dx + dy * dy;
            // dy ≤ 0.05 keeps the upper half of the ellipse, giving a dome.
            if (r < 1 && dy <= 0.05f) {
                const float light = Clamp01(0.8f - dx * 0.5f + dy * 0.4f);
                BlendPixel(image, px, py, Mix(Hex(0x581008), Hex(0xE04828), light), Clamp01((1 - r) * size));
            }
        }
    }
    // The seed comes from the position, so each toadstool gets its own fixed spot pattern.
    Rng rng{static_cast<uint32_t>(x * 7 + y)};
    for (int i = 0; i < 7; ++i) {
        // Angles between -2.8 and -0.3 radians put the spots on the upper part of the dome.
        const float a = NextRange(rng, -2.8f, -0.3f), r = NextRange(rng, 0.3f, 0.85f);
        FillDisc(image, x + std::cos(a) * r * size, capY + std::sin(a) * r * size * 0.6f, size * 0.09f, Hex(0xF0ECE0));
    }
}

void PaintCanopy(RgbImage& image) {
    for (int y = 0; y < 110; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float n = FractalNoise(static_cast<float>(x) / 26, static_cast<float>(y) / 18, 4, 61);
            // Near the clearing, reach is smaller, so the leaves give out higher up there: 60 rows
            // at kLightX, 110 rows 300 pixels away.
            const float reach = 60 + 50 * std::fabs(static_cast<float>(x) - kLightX) / 300;
            // Leaves need noise above a threshold that rises by 0.55 over the reach.
            const float leaf = n - 0.25f - 0.55f * static_cast<float>(y) / reach;
            if (leaf > 0) {
                const float lit = FractalNoise(static_cast<float>(x) / 6, static_cast<float>(y) / 6, 2, 62);
                BlendPixel(image, x, y, Mix(Hex(0x0F2414), Hex(0x6C9C40), Clamp01(lit * 1.3f - 0.4f)),
                           Clamp01(leaf * 12));
            }
        }
    }
}

void Sign(IndexedImage& image) {
    const std::string name = "Lumbertaskin";
    // The name is right-aligned 10 pixels from the right edge and 16 rows above the bottom.
    const int x = kWidth - SmallTextWidth(name, 1) - 10;
    const int y = kHeight - 16;
    // It writes palette indices straight into the indexed pixels, so the text is not dithered. The
    // shadow goes first, one pixel down-right.
    DrawSmallText(name, x + 1, y + 1, 1,
                  [&](int px, int py) { image.pixels[static_cast<size_t>(py) * kWidth + px] = 0; });
    DrawSmallText(name, x, y, 1, [&](int px, int py) { image.pixels[static_cast<size_t>(py) * kWidth + px] = 13; });
}

}  // namespace

IndexedImage MakeForestPicture() {
    RgbImage image = MakeRgbImage(kWidth, kHeight, Hex(0x000000));
    PaintHaze(image);
    // Back to front: a far, foggy tree layer, then a middle one.
    PaintTreeLayer(image, 30, kGround + 2, 150, 240, 24, 0.78f, 0.9f, 100);
    PaintTreeLayer(image, 18, kGround + 16, 240, 310, 36, 0.55f, 0.7f, 200);
    // The ground goes after the two back layers and before the near one, so near trunks stand on
    // it.
    PaintGround(image);
    PaintTreeLayer(image, 6, kGround + 48, 330, 380, 60, 0.25f, 0.55f, 300);
    // The sunbeams cover all trees, but the big trunks, canopy, ferns and toadstools drawn later
    // cover the beams.
    PaintSunbeams(image);
    PaintBigTrunk(image, 58, 34, 10, 1);
    PaintBigTrunk(image, 600, 40, -14, 2);
    PaintBigTrunk(image, 170, 16, 4, 3);
    PaintCanopy(image);
    PaintFern(image, 30, 470, 150, -1.2f, 0.035f, 11);
    PaintFern(image, 60, 478, 130, -0.7f, 0.04f, 12);
    PaintFern(image, 150, 480, 110, -1.9f, -0.03f, 13);
    PaintFern(image, 610, 470, 140, -2.0f, -0.035f, 14);
    PaintFern(image, 560, 482, 120, -2.5f, -0.03f, 15);
    PaintToadstool(image, 520, 452, 16);
    PaintToadstool(image, 546, 460, 11);
    PaintToadstool(image, 498, 463, 8);
    std::vector<Rgb> palette;
    for (uint32_t colour : kPalette) {
        palette.push_back(Hex(colour));
    }
    // Mapping comes first and Sign runs on its result, so the signature keeps its exact palette
    // indices.
    IndexedImage indexed = MapToPalette(image, palette, 40);
    Sign(indexed);
    return indexed;
}
