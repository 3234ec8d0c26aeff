// "N-Factor": a starfighter leaving a ringed planet, a nebula and a far
// sun behind it; 640 x 480 in 16 colours of space blues, violets and the
// planet's rust and amber.

#include <array>
#include <cmath>
#include <string>

#include "tools/pictures/bitmap_font.h"
#include "tools/pictures/noise.h"
#include "tools/pictures/picture_set.h"
#include "tools/pictures/quantize.h"
#include "tools/pictures/rgb_canvas.h"
#include "tools/pictures/stroke_font.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
// Planet centre and radius in pixels; with radius 160 the disc reaches y 530, past the bottom
// edge, so only its upper part shows.
constexpr float kPlanetX = 175, kPlanetY = 370, kPlanetRadius = 160;
constexpr float kSunX = 560, kSunY = 70;

// Sixteen target colours; MakeNFactorPicture turns them into Rgb values and maps the finished
// true-colour picture onto them.
const std::array<uint32_t, 16> kPalette = {0x000000, 0x0A0A28, 0x201448, 0x48287A, 0x8A48B0, 0x1A3A7A,
                                           0x3A78C8, 0x90D8FF, 0x3A1C10, 0x7A3C18, 0xC06A28, 0xF0A850,
                                           0xFFE0A0, 0x808898, 0xC8D0E0, 0xFFFFFF};

// Direction of the light, from the far sun at the upper right.
constexpr float kLightX = 0.62f, kLightY = -0.52f, kLightZ = 0.59f;

// Sets every pixel outright, so it must run first, and the later painters only blend or fill over
// it. The wisps field is sampled at a position pushed sideways by the cloud value, which bends the
// fine streaks along the large clouds.
void PaintSpace(RgbImage& image) {
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            const float cloud = FractalNoise(fx / 160, fy / 120, 5, 71);
            const float wisps = FractalNoise(fx / 50 + cloud * 2, fy / 40, 3, 72);
            // A band of nebula from the upper left to the middle right.
            const float band = Clamp01(1 - std::fabs(fy - 60 - fx * 0.35f) / 190);
            // band is 1 on the line y = 60 + 0.35x and falls linearly to 0 at 190 pixels from it:
            // at x 200 the line is at y 130, so y 225 gets 0.5. glow needs both a dense cloud and
            // a place in the band.
            const float glow = SmoothStep(0.45f, 0.8f, cloud) * band;
            Rgb c = Mix(Hex(0x000004), Hex(0x201448), glow);
            c = Mix(c, Hex(0x8A48B0), SmoothStep(0.55f, 0.9f, wisps) * glow * 0.9f);
            // Blue shows where the cloud is thin, still only inside the band and at most 60
            // percent.
            c = Mix(c, Hex(0x1A3A7A), SmoothStep(0.6f, 0.8f, 1 - cloud) * band * 0.6f);
            SetPixel(image, x, y, c);
        }
    }
    // A fixed seed puts the 900 stars in the same places on every run.
    Rng rng{0x57A25u};
    for (int i = 0; i < 900; ++i) {
        const int x = static_cast<int>(NextRange(rng, 0, kWidth));
        const int y = static_cast<int>(NextRange(rng, 0, kHeight));
        // One draw sets both tint and opacity: b 0 gives a dim blue star at 0.4 opacity, b 1 a
        // white one at full opacity; only the brightest few, above 0.97, also get a halo.
        const float b = NextUnit(rng);
        BlendPixel(image, x, y, Mix(Hex(0x6080C0), Hex(0xFFFFFF), b), 0.4f + 0.6f * b);
        if (b > 0.97f) {
            AddGlow(image, static_cast<float>(x), static_cast<float>(y), 5, Hex(0x90D8FF), 0.5f);
        }
    }
}

// Runs after space and before the ring and planet, so those cover its rays where they overlap; the
// glows go from widest and faintest to the small white core.
void PaintSun(RgbImage& image) {
    AddGlow(image, kSunX, kSunY, 120, Hex(0x3A78C8), 0.35f);
    AddGlow(image, kSunX, kSunY, 40, Hex(0xFFE0A0), 0.9f);
    FillDisc(image, kSunX, kSunY, 6, Hex(0xFFFFFF));
    DrawThickLine(image, kSunX - 180, kSunY, kSunX + 90, kSunY, 1.5f, Hex(0x90D8FF), 0.6f);
    DrawThickLine(image, kSunX, kSunY - 40, kSunX, kSunY + 40, 1, Hex(0xFFFFFF), 0.5f);
    // Flare rings strung along the line through the middle of the picture.
    for (int k = 1; k <= 3; ++k) {
        const float t = 0.25f * static_cast<float>(k);
        // The rings sit on the line from the sun through the picture centre (320, 240) at 0.5, 1
        // and 1.5 times that distance: k 1 lands at (440, 155), k 2 on the centre, k 3 past it at
        // (200, 325), with radii 11, 16 and 21.
        const float fx = kSunX + (320 - kSunX) * t * 2, fy = kSunY + (240 - kSunY) * t * 2;
        FillDisc(image, fx, fy, 6 + 5 * static_cast<float>(k), Hex(0x3A78C8), 0.18f);
    }
}

// Inclination of the ring plane: how flat its ellipse looks.
constexpr float kRingTilt = 0.34f;
constexpr float kRingInner = 1.35f, kRingOuter = 2.0f;

// Ring density at a radius (in planet radii): bands with a gap.
float RingDensity(float r) {
    if (r < kRingInner || r > kRingOuter) {
        return 0;
    }
    const float gap = SmoothStep(0.0f, 0.03f, std::fabs(r - 1.72f));
    return gap * (0.55f + 0.45f * std::sin(r * 40)) * SmoothStep(kRingInner, kRingInner + 0.05f, r);
}

// Draws either the half of the ring behind the planet or the half in front, so it is called once
// before PaintPlanet and once after it. Each pixel is taken into the ring's own plane, where the
// ring is a circle.
void PaintRing(RgbImage& image, bool front) {
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float dx = (static_cast<float>(x) - kPlanetX) / kPlanetRadius;
            const float dy = (static_cast<float>(y) - kPlanetY) / kPlanetRadius;
            // Rotate the ring a little, then undo the tilt.
            const float rx = dx * 0.97f + dy * 0.24f, ry = (-dx * 0.24f + dy * 0.97f) / kRingTilt;
            // Dividing by kRingTilt stretched the flat ellipse back to a circle; the sign of ry
            // then splits the ring into the half with ry above 0, which counts as front, and the
            // rest.
            if ((ry > 0) != front) {
                continue;
            }
            const float r = std::sqrt(rx * rx + ry * ry);
            const float density = RingDensity(r);
            if (density <= 0) {
                continue;
            }
            // The planet's shadow falls across the ring away from the sun.
            const bool shadowed = !front && rx < -0.2f && std::fabs(ry * kRingTilt) < 1.1f && rx < 0;
            // Denser parts lean towards the pale colour. Shadowed pixels, on the back half left of
            // the planet and within 1.1 planet radii across the ring, keep a quarter of their
            // brightness.
            const Rgb c = Mix(Hex(0xC06A28), Hex(0xFFE0A0), Clamp01(density));
            BlendPixel(image, x, y, shadowed ? Scale(c, 0.25f) : c, density * 0.9f);
        }
    }
}

// Scans only the rows from the disc's top down to the image bottom and the columns up to its right
// side. Each pixel centre is tested in planet radii; dz is the sphere's height above it, so (dx,
// dy, dz) is the surface normal used for lighting.
void PaintPlanet(RgbImage& image) {
    for (int y = static_cast<int>(kPlanetY - kPlanetRadius); y < kHeight; ++y) {
        for (int x = 0; x < static_cast<int>(kPlanetX + kPlanetRadius + 1); ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - kPlanetX) / kPlanetRadius;
            const float dy = (static_cast<float>(y) + 0.5f - kPlanetY) / kPlanetRadius;
            const float rr = dx * dx + dy * dy;
            if (rr >= 1) {
                continue;
            }
            const float dz = std::sqrt(1 - rr);
            // The light vector has length close to one, so lambert runs from about -1 on the far
            // side to 1 facing the sun.
            const float lambert = dx * kLightX + dy * kLightY + dz * kLightZ;
            // Same rotation as the ring, so the cloud bands run parallel to it while the noise
            // bends them.
            const float latitude = dy * 0.97f - dx * 0.24f;
            const float swirl = FractalNoise(dx * 6, latitude * 18, 4, 81);
            const float bands = 0.5f + 0.5f * std::sin(latitude * 22 + swirl * 4);
            Rgb surface = Mix(Hex(0x7A3C18), Hex(0xF0A850), bands);
            surface = Mix(surface, Hex(0xFFE0A0), SmoothStep(0.7f, 0.9f, swirl) * 0.5f);
            // The small offset softens the terminator; where light is 0 the surface gives way to
            // near-black.
            const float light = Clamp01(lambert * 1.2f + 0.05f);
            Rgb c = Mix(Hex(0x050208), surface, light);
            // Thin blue air at the lit rim.
            c = Mix(c, Hex(0x90D8FF), Clamp01((0.25f - dz) * 3) * Clamp01(lambert + 0.3f));
            // Distance to the rim in pixels, used as coverage for a one-pixel soft edge: a centre
            // 0.2 pixels inside gets opacity 0.7, one a pixel or more inside gets full opacity.
            const float edge = (1 - std::sqrt(rr)) * kPlanetRadius;
            BlendPixel(image, x, y, c, Clamp01(edge + 0.5f));
        }
    }
}

// Later shapes cover earlier ones, so the order is plumes, wings, pods, hull, then details.
void PaintShip(RgbImage& image) {
    // The ship's outline in its own frame, nose towards +x, seen from above
    // its left side; placed, turned and scaled on the way to the picture.
    const float cx = 440, cy = 190, scale = 1.35f, angle = -0.42f;
    const float ca = std::cos(angle), sa = std::sin(angle);
    // place scales each point by 1.35, turns it by -0.42 radians and moves it to (440, 190); the
    // list is taken by value and returned changed. at does the same for one point.
    auto place = [&](std::vector<std::pair<float, float>> points) {
        for (auto& [px, py] : points) {
            const float x = px * scale, y = py * scale;
            px = cx + x * ca - y * sa;
            py = cy + x * sa + y * ca;
        }
        return points;
    };
    auto at = [&](float x, float y) { return place({{x, y}})[0]; };
    // Exhaust plumes first, so that the hull covers where they start.
    for (const float side : {-17.0f, 17.0f}) {
        const auto [ex, ey] = at(-66, side);
        for (int k = 0; k < 40; ++k) {
            // Each plume runs backwards from its nozzle, opposite the nose direction, for 170
            // pixels; the 40 discs shrink from radius 7 to about 1.2 and fade out.
            const float t = static_cast<float>(k) / 40;
            FillDisc(image, ex - ca * t * 170, ey - sa * t * 170, 6 * (1 - t) + 1, Hex(0x3A78C8), 0.22f * (1 - t));
        }
        AddGlow(image, ex, ey, 22, Hex(0x90D8FF), 0.9f);
    }
    const Rgb light = Hex(0xE0E8F0), mid = Hex(0x8890A4), dark = Hex(0x2A2E40), trim = Hex(0xF07028);
    // Far wing (in the hull's shadow), near wing lit.
    FillPolygon(image, place({{18, 8}, {-36, 62}, {-58, 62}, {-46, 10}}), dark);
    FillPolygon(image, place({{-30, 50}, {-36, 62}, {-58, 62}, {-54, 50}}), Scale(trim, 0.5f));
    FillPolygon(image, place({{18, -8}, {-36, -62}, {-58, -62}, {-46, -10}}), mid);
    FillPolygon(image, place({{18, -8}, {-36, -62}, {-42, -58}, {10, -9}}), light);
    FillPolygon(image, place({{-30, -50}, {-36, -62}, {-58, -62}, {-54, -50}}), trim);
    // Engine pods at the wing roots.
    FillPolygon(image, place({{-66, 12}, {-20, 12}, {-14, 17}, {-20, 22}, {-66, 22}}), dark);
    FillPolygon(image, place({{-66, -22}, {-20, -22}, {-14, -17}, {-20, -12}, {-66, -12}}), mid);
    FillPolygon(image, place({{-66, -22}, {-20, -22}, {-14, -17}, {-66, -17}}), light);
    // Hull: lit upper half, shaded lower half, a spine of panel lines.
    FillPolygon(image, place({{98, 0}, {40, -9}, {-50, -12}, {-64, -8}, {-64, 0}}), light);
    FillPolygon(image, place({{98, 0}, {40, 9}, {-50, 12}, {-64, 8}, {-64, 0}}), mid);
    const auto [l0x, l0y] = at(-60, 0);
    const auto [l1x, l1y] = at(90, 0);
    DrawThickLine(image, l0x, l0y, l1x, l1y, 0.8f, dark, 0.7f);
    for (const float px : {-30.0f, 0.0f, 60.0f}) {
        const auto [ax, ay] = at(px, -10);
        const auto [bx, by] = at(px, 10);
        DrawThickLine(image, ax, ay, bx, by, 0.8f, dark, 0.6f);
    }
    // Canopy with a glint, and the stripes of the squadron.
    FillPolygon(image, place({{62, 0}, {48, -5}, {24, -5}, {20, 0}, {24, 5}, {48, 5}}), Hex(0x1A3A7A));
    FillPolygon(image, place({{56, -1}, {46, -4}, {30, -4}, {40, -1}}), Hex(0x90D8FF));
    FillPolygon(image, place({{-8, -11}, {0, -11}, {0, 11}, {-8, 11}}), trim, 0.9f);
    for (const float side : {-60.0f, 60.0f}) {
        const auto [lx, ly] = at(-46, side);
        // Red light on the near wingtip, green on the far one.
        FillDisc(image, lx, ly, 2, side < 0 ? Hex(0xFF4030) : Hex(0x40FF60));
        AddGlow(image, lx, ly, 8, side < 0 ? Hex(0x802010) : Hex(0x108030), 0.8f);
    }
}

// Every colour used here is one of the palette's exact entries, so the title keeps its colours
// through palette mapping.
void PaintTitle(RgbImage& image) {
    StrokeStyle style;
    style.unit = 4.4f;
    style.weight = 1.25f;
    style.spacing = 1.4f;
    style.slant = 0.2f;
    const StrokeText text = LayoutStrokeText("N-FACTOR", 34, 30, style);
    LetterLook look;
    look.face = {{0.0f, Hex(0xFFFFFF)},
                 {0.4f, Hex(0x90D8FF)},
                 {0.5f, Hex(0x1A3A7A)},
                 {0.75f, Hex(0x3A78C8)},
                 {1.0f, Hex(0xC8D0E0)}};
    look.bevel = 3;
    look.outline = 1.5f;
    look.outlineColour = Hex(0x000000);
    look.glow = 16;
    look.glowColour = Hex(0x8A48B0);
    look.glowStrength = 0.7f;
    look.extrude = 6;
    look.extrudeDx = 0.8f;
    look.extrudeDy = 1;
    look.extrudeNear = Hex(0x48287A);
    look.extrudeFar = Hex(0x0A0A28);
    PaintLetters(image, MeasureStrokeText(text, 18), look);
}

// Runs on the indexed picture after mapping and writes palette index 7 straight into the pixels,
// so the signature is never blended or dithered; it is right-aligned 12 pixels from the right edge
// and 16 rows above the bottom.
void Sign(IndexedImage& image) {
    const std::string name = "Grovalen";
    const int x = kWidth - SmallTextWidth(name, 1) - 12;
    const int y = kHeight - 16;
    DrawSmallText(name, x, y, 1, [&](int px, int py) { image.pixels[static_cast<size_t>(py) * kWidth + px] = 7; });
}

}  // namespace

// The paint order is the depth order: space, sun, back half of the ring, planet, front half, ship,
// then title.
IndexedImage MakeNFactorPicture() {
    RgbImage image = MakeRgbImage(kWidth, kHeight, Hex(0x000000));
    PaintSpace(image);
    PaintSun(image);
    PaintRing(image, false);
    PaintPlanet(image);
    PaintRing(image, true);
    PaintShip(image);
    PaintTitle(image);
    std::vector<Rgb> palette;
    for (uint32_t colour : kPalette) {
        palette.push_back(Hex(colour));
    }
    IndexedImage indexed = MapToPalette(image, palette, 36);
    Sign(indexed);
    return indexed;
}
