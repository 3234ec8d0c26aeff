// "Vorwort äh -bild": instead of a foreword, a fore-picture. A small ray
// traced still life (mirror spheres over a chequered floor, the great
// pastime of every PC owner with a maths coprocessor) under the word
// VORWORT, struck out and corrected to VORBILD.

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "tools/pictures/bitmap_font.h"
#include "tools/pictures/picture_set.h"
#include "tools/pictures/quantize.h"
#include "tools/pictures/rgb_canvas.h"
#include "tools/pictures/stroke_font.h"

namespace {

// RenderScene centres its rays on kWidth / 2 and kHeight / 2 but divides by a fixed 200, so
// changing these sizes widens or narrows the view instead of rescaling it.
constexpr int kWidth = 320;
constexpr int kHeight = 200;

struct Vec {
    float x, y, z;
};

Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator*(Vec a, float k) { return {a.x * k, a.y * k, a.z * k}; }
float Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Scales by the reciprocal of the length, so a zero vector would give non-finite components.
Vec Normalize(Vec a) { return a * (1 / std::sqrt(Dot(a, a))); }

// Shade passes mirror to Mix as the weight of the reflected colour, and a sphere with mirror 0
// skips the reflection ray entirely.
struct Sphere {
    Vec centre;
    float radius;
    Rgb colour;
    float mirror;  // share of the reflection in its colour
};

const std::array<Sphere, 4> kSpheres = {{
    {{0.0f, 1.0f, 1.2f}, 1.0f, Hex(0xD0D8E8), 0.85f},
    {{-1.9f, 0.6f, 0.3f}, 0.6f, Hex(0xD02820), 0.3f},
    {{1.75f, 0.5f, -0.2f}, 0.5f, Hex(0x2858E0), 0.35f},
    {{0.9f, 0.28f, -1.0f}, 0.28f, Hex(0xF0C030), 0.25f},
}};
// A point light: shadow rays aim at this position and count as blocked only by hits nearer than
// it.
const Vec kLight = {-4, 6, -3};

// distance is the ray parameter t, which equals the travelled distance only because every traced
// direction is normalised.
struct Hit {
    float distance;
    Vec point;
    Vec normal;
    int sphere;  // -1 for the floor
};

// Returns the nearest hit over the four spheres and the floor plane y = 0. Hits nearer than 1e-3
// are ignored, so shadow and reflection rays that start on a surface do not hit that same surface
// again.
std::optional<Hit> Trace(Vec origin, Vec direction) {
    std::optional<Hit> best;
    for (size_t i = 0; i < kSpheres.size(); ++i) {
        const Sphere& s = kSpheres[i];
        const Vec o = origin - s.centre;
        // With a unit direction the ray-sphere equation is t² + 2bt + c = 0, with roots -b ± √(b²
        // - c). For example, an origin 3.2 in front of the big sphere's centre, looking straight
        // at it, gives b = -3.2, c = 9.24, disc = 1 and t = 2.2.
        const float b = Dot(o, direction);
        const float c = Dot(o, o) - s.radius * s.radius;
        const float disc = b * b - c;
        if (disc < 0) {
            continue;
        }
        // Only the nearer root is tested, so if it falls behind the origin the sphere is skipped
        // even when the far root lies ahead.
        const float t = -b - std::sqrt(disc);
        if (t > 1e-3f && (!best || t < best->distance)) {
            const Vec p = origin + direction * t;
            best = Hit{t, p, Normalize(p - s.centre), static_cast<int>(i)};
        }
    }
    // Rays that are level or point upward never reach the floor, and the threshold keeps t finite.
    // For example, origin y 1.5 and direction y -0.5 give t = 3.
    if (direction.y < -1e-4f) {
        const float t = -origin.y / direction.y;
        if (t > 1e-3f && (!best || t < best->distance)) {
            best = Hit{t, origin + direction * t, {0, 1, 0}, -1};
        }
    }
    return best;
}

Rgb Sky(Vec direction) {
    const float up = Clamp01(direction.y * 1.6f);
    return Mix(Hex(0xFFE8C0), Mix(Hex(0x6A98E0), Hex(0x18307A), Clamp01(up * 1.4f - 0.2f)), std::sqrt(up));
}

Rgb Shade(Vec origin, Vec direction, int depth) {
    const std::optional<Hit> hit = Trace(origin, direction);
    if (!hit) {
        return Sky(direction);
    }
    Rgb base;
    float mirror;
    if (hit->sphere < 0) {
        // Parity of the unit cell. C++ % keeps the sign, so a sum of -1 yields -1 and counts as
        // dark, just as +1 does, and the chequer continues across x = 0.
        const bool light =
            (static_cast<int>(std::floor(hit->point.x)) + static_cast<int>(std::floor(hit->point.z))) % 2 == 0;
        base = light ? Hex(0xF0E0B0) : Hex(0x8A2830);
        mirror = 0.25f;
    } else {
        base = kSpheres[static_cast<size_t>(hit->sphere)].colour;
        mirror = kSpheres[static_cast<size_t>(hit->sphere)].mirror;
    }
    const Vec toLight = Normalize(kLight - hit->point);
    // A blocker counts only if it lies before the light, so geometry beyond the lamp casts no
    // shadow.
    const bool shadowed =
        Trace(hit->point, toLight).has_value() &&
        Trace(hit->point, toLight)->distance < std::sqrt(Dot(kLight - hit->point, kLight - hit->point));
    const float diffuse = shadowed ? 0 : std::max(0.0f, Dot(hit->normal, toLight));
    // Mirror direction d - 2(d·n)n. It is used both for the recursive reflection and for the
    // power-40 highlight.
    const Vec reflected = direction - hit->normal * (2 * Dot(direction, hit->normal));
    const float specular = shadowed ? 0 : std::pow(std::max(0.0f, Dot(reflected, toLight)), 40.0f);
    // The 0.25 ambient term keeps shadowed surfaces at a quarter of their base colour instead of
    // black.
    Rgb colour = Scale(base, 0.25f + 0.75f * diffuse);
    // depth bounds the recursion; RenderScene starts at 3, so a ray bounces at most three times
    // after the primary hit.
    if (depth > 0 && mirror > 0) {
        colour = Mix(colour, Shade(hit->point, reflected, depth - 1), mirror);
    }
    colour = Add(colour, Scale(Hex(0xFFFFFF), specular));
    // Haze swallows the far floor.
    const float haze = Clamp01((hit->distance - 6) / 26);
    // The sky is sampled at a fixed near-horizon elevation, so the haze matches the horizon colour
    // whatever the ray's slope.
    return Mix(colour, Sky({direction.x, 0.02f, direction.z}), haze);
}

void RenderScene(RgbImage& image) {
    const Vec eye = {0, 1.5f, -4.6f};
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            Rgb sum;
            // Four samples on a 2×2 grid at quarter offsets (0.25 and 0.75 in x and y); Scale by
            // 0.25 below averages them.
            for (int s = 0; s < 4; ++s) {
                const float sx =
                    (static_cast<float>(x) + 0.25f + 0.5f * static_cast<float>(s % 2) - kWidth / 2.0f) / 200;
                const float sy =
                    (static_cast<float>(y) + 0.25f + 0.5f * static_cast<float>(s / 2) - kHeight / 2.0f) / 200;
                // Image rows grow downward, so sy is negated. The -0.12 tilts every ray down
                // toward the floor.
                const Vec direction = Normalize({sx, -sy * 0.83f - 0.12f, 1});
                sum = Add(sum, Shade(eye, direction, 3));
            }
            SetPixel(image, x, y, Scale(sum, 0.25f));
        }
    }
}

void PaintWords(RgbImage& image) {
    StrokeStyle style;
    style.unit = 2.5f;
    style.weight = 1.3f;
    style.spacing = 1.4f;
    LetterLook look;
    look.face = {{0.0f, Hex(0xFFFFFF)}, {0.45f, Hex(0xC8D4E8)}, {0.5f, Hex(0x485878)}, {1.0f, Hex(0xD0DCF0)}};
    look.bevel = 2;
    look.outline = 1.2f;
    look.outlineColour = Hex(0x101828);
    look.shadowDx = 2;
    look.shadowDy = 2;
    look.shadowOpacity = 0.5f;
    const float left = (kWidth - StrokeTextWidth("VORWORT", style)) / 2;
    const StrokeText first = LayoutStrokeText("VORWORT", left, 10, style);
    PaintLetters(image, MeasureStrokeText(first, 4), look);
    // Struck out in a hurry with a red felt pen.
    DrawThickLine(image, first.left - 6, first.bottom - 8, first.right + 6, first.top + 10, 3, Hex(0xE02018));
    DrawThickLine(image, first.left - 4, first.top + 12, first.right + 4, first.bottom - 6, 3, Hex(0xE02018));

    StrokeStyle hand = style;
    hand.unit = 1.7f;
    hand.slant = 0.3f;
    LetterLook red = look;
    red.face = {{0.0f, Hex(0xFF8060)}, {1.0f, Hex(0xC01010)}};
    red.bevel = 0;
    red.outlineColour = Hex(0x300404);
    const std::string fix = "ÄH... VORBILD!";
    // Right-aligned with a 22-pixel margin, set lower than VORWORT.
    const StrokeText second = LayoutStrokeText(fix, kWidth - StrokeTextWidth(fix, hand) - 22, 50, hand);
    PaintLetters(image, MeasureStrokeText(second, 4), red);
    const std::string signature = "Tavernoquillaxe";
    const int x = kWidth - SmallTextWidth(signature, 1) - 6;
    // The dark copy goes first, one pixel down and right, so the white copy drawn next lands on
    // top as a drop shadow.
    DrawSmallText(signature, x + 1, kHeight - 11, 1, [&](int px, int py) { SetPixel(image, px, py, Hex(0x200808)); });
    DrawSmallText(signature, x, kHeight - 12, 1, [&](int px, int py) { SetPixel(image, px, py, Hex(0xFFFFFF)); });
}

}  // namespace

IndexedImage MakeForewordPicture() {
    RgbImage image = MakeRgbImage(kWidth, kHeight, Hex(0x000000));
    // The scene sets every pixel, so the black fill never shows; the words must follow because
    // they paint over it.
    RenderScene(image);
    PaintWords(image);
    QuantizeSettings settings;
    settings.dither = 6;
    IndexedImage indexed = QuantizeImage(image, settings);
    return indexed;
}
