/*
 * Parses each glyph's path string, on first use, into polylines on a ten-unit grid.
 * LayoutStrokeText scales, slants and places them as line segments, each with a round radius set
 * by the stroke weight. MeasureStrokeText turns the segments into a per-pixel distance field with
 * outward normals, which PaintLetters uses to paint glow, shadow, extrusion, outline and a
 * bevelled face. The calls go in that order: layout, then measure, then paint. StrokeTextWidth
 * gives the advance width without laying anything out.
 */
#include "tools/pictures/stroke_font.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

namespace {

constexpr float kPi = 3.14159265f;
// All glyph coordinates and widths are in these grid units, and StrokeStyle.unit scales them to
// pixels.
constexpr float kCapHeight = 10;

struct Point {
    float x, y;
};

struct GlyphShape {
    // The glyph's centre-line width in grid units. Advance adds the stroke weight on both sides
    // and the spacing.
    float width = 0;
    std::vector<std::vector<Point>> strokes;
};

// Centre lines of every capital on a grid ten units high, y downwards:
// M starts a stroke, L draws to a point, A (centre, radius, from, to
// degrees) and E (centre, two radii, from, to) continue with an arc, and
// D places a dot. Angles are measured with y downwards, so -90 is up.
struct GlyphSource {
    char32_t code;
    float width;
    const char* path;
};

// Shared by 'O' and '0'.
constexpr const char* kRingO = "A3,3,3,180,360 L6,7 A3,7,3,0,180 L0,3";

const std::vector<GlyphSource>& GlyphSources() {
    // Characters missing from this table are skipped by both width and layout. A width of 0 means
    // the advance is only the stroke weight plus spacing.
    static const std::vector<GlyphSource> sources = {
        {U' ', 2.5f, ""},
        {U'A', 6, "M0,10 L0,3 A3,3,3,180,360 L6,10 M0,6.3 L6,6.3"},
        {U'B', 6.2f,
         "M0,10 L0,0 L3.5,0 A3.5,2.25,2.25,-90,90 L0,4.5 "
         "M3.5,4.5 A3.45,7.25,2.75,-90,90 L0,10"},
        {U'C', 6, "A3,3,3,-30,-180 L0,7 A3,7,3,180,30"},
        {U'D', 6, "M0,0 L3,0 A3,3,3,-90,0 L6,7 A3,7,3,0,90 L0,10 L0,0"},
        {U'E', 5.5f, "M5.5,0 L0,0 L0,10 L5.5,10 M0,5 L4.5,5"},
        {U'F', 5.5f, "M5.5,0 L0,0 L0,10 M0,5 L4.5,5"},
        {U'G', 6, "A3,3,3,-30,-180 L0,7 A3,7,3,180,0 L6,5.5 L3.5,5.5"},
        {U'H', 6, "M0,0 L0,10 M6,0 L6,10 M0,5 L6,5"},
        {U'I', 0, "M0,0 L0,10"},
        {U'J', 5.5f, "M5.5,0 L5.5,7.25 A2.75,7.25,2.75,0,180"},
        {U'K', 6, "M0,0 L0,10 M6,0 L0,6 M2.4,3.6 L6,10"},
        {U'L', 5.5f, "M0,0 L0,10 L5.5,10"},
        {U'M', 8, "M0,10 L0,0 L4,6 L8,0 L8,10"},
        {U'N', 6, "M0,10 L0,0 L6,10 L6,0"},
        {U'O', 6, kRingO},
        {U'P', 6, "M0,10 L0,0 L3.25,0 A3.25,2.75,2.75,-90,90 L0,5.5"},
        {U'Q', 6.5f, "A3,3,3,180,360 L6,7 A3,7,3,0,180 L0,3 M3.6,7 L6.5,10"},
        {U'R', 6, "M0,10 L0,0 L3.25,0 A3.25,2.75,2.75,-90,90 L0,5.5 M3,5.5 L6,10"},
        {U'S', 6, "E3,2.5,3,2.5,-25,-270 E3,7.5,3,2.5,-90,155"},
        {U'T', 6, "M0,0 L6,0 M3,0 L3,10"},
        {U'U', 6, "M0,0 L0,7 A3,7,3,180,0 L6,0"},
        {U'V', 6.4f, "M0,0 L3.2,10 L6.4,0"},
        {U'W', 8.5f, "M0,0 L2.1,10 L4.25,2.5 L6.4,10 L8.5,0"},
        {U'X', 6, "M0,0 L6,10 M6,0 L0,10"},
        {U'Y', 6, "M0,0 L3,5 L6,0 M3,5 L3,10"},
        {U'Z', 6, "M0,0 L6,0 L0,10 L6,10"},
        {U'Ä', 6, "M0,10 L0,3 A3,3,3,180,360 L6,10 M0,6.3 L6,6.3 D1.2,-3 D4.8,-3"},
        {U'Ö', 6, "A3,3,3,180,360 L6,7 A3,7,3,0,180 L0,3 D1.2,-3 D4.8,-3"},
        {U'Ü', 6, "M0,0 L0,7 A3,7,3,180,0 L6,0 D1.2,-3 D4.8,-3"},
        {U'0', 6, kRingO},
        {U'1', 3.2f, "M0,2.5 L3.2,0 L3.2,10"},
        {U'2', 6, "A3,3,3,-180,20 L0,10 L6,10"},
        {U'3', 6, "E3,2.6,2.8,2.6,-160,90 E3,7.4,3,2.6,-90,160"},
        {U'4', 6.5f, "M4.5,10 L4.5,0 L0,7 L6.5,7"},
        {U'5', 6, "M5.5,0 L0.5,0 L0.3,4.6 E3,7,3,3,-125,150"},
        {U'6', 6, "M4.8,0.2 L0.6,5.6 M0,7 A3,7,3,180,540"},
        {U'7', 6, "M0,0 L6,0 L2,10"},
        {U'8', 6, "M5.4,2.4 A3,2.4,2.4,0,360 M5.8,7.2 A3,7.2,2.8,0,360"},
        {U'9', 6, "M6,3 A3,3,3,0,360 M5.6,4.4 L1.4,10"},
        {U'!', 0, "M0,0 L0,6.3 D0,10"},
        {U'.', 0, "D0,10"},
        {U',', 0.8f, "M0.8,9.8 L0,11.6"},
        {U'-', 4, "M0,5.5 L4,5.5"},
        {U'?', 6, "A3,3,3,-180,60 L3,6.5 D3,10"},
        {U'\'', 0, "M0,0 L0,2.6"},
        {U':', 0, "D0,3.5 D0,10"},
    };
    return sources;
}

void AppendArc(std::vector<Point>& stroke, float cx, float cy, float rx, float ry, float from, float to) {
    // About one point every 6 degrees, with at least 2 steps; both end angles are included.
    // Example: 180 degrees gives 30 steps and 31 points.
    const int steps = std::max(2, static_cast<int>(std::fabs(to - from) / 6));
    for (int i = 0; i <= steps; ++i) {
        const float angle = (from + (to - from) * static_cast<float>(i) / steps) * kPi / 180;
        // The points continue the current stroke, so an arc after an L is joined to the previous
        // point by a straight segment.
        stroke.push_back({cx + rx * std::cos(angle), cy + ry * std::sin(angle)});
    }
}

std::vector<float> Numbers(const std::string& token) {
    std::vector<float> numbers;
    std::stringstream stream(token.substr(1));
    std::string part;
    while (std::getline(stream, part, ',')) {
        // Skips the command letter and splits at commas. A part that does not parse becomes 0.
        numbers.push_back(std::strtof(part.c_str(), nullptr));
    }
    return numbers;
}

GlyphShape ParseGlyph(const GlyphSource& source) {
    GlyphShape shape;
    shape.width = source.width;
    std::stringstream stream(source.path);
    std::string token;
    while (stream >> token) {
        const std::vector<float> n = Numbers(token);
        const char command = token[0];
        // M and D start a new polyline. So does any first command, since several paths begin
        // directly with an arc.
        if (command == 'M' || command == 'D' || shape.strokes.empty()) {
            shape.strokes.emplace_back();
        }
        std::vector<Point>& stroke = shape.strokes.back();
        if (command == 'M' || command == 'L' || command == 'D') {
            // D leaves a one-point stroke, which layout turns into a zero-length segment, drawn as
            // a round dot.
            stroke.push_back({n[0], n[1]});
        } else if (command == 'A') {
            AppendArc(stroke, n[0], n[1], n[2], n[2], n[3], n[4]);
        } else if (command == 'E') {
            AppendArc(stroke, n[0], n[1], n[2], n[3], n[4], n[5]);
        }
    }
    return shape;
}

const GlyphShape* FindShape(char32_t code) {
    // Built once, on the first call; every later call only looks up.
    static const std::map<char32_t, GlyphShape> shapes = [] {
        std::map<char32_t, GlyphShape> built;
        for (const GlyphSource& source : GlyphSources()) {
            built[source.code] = ParseGlyph(source);
        }
        return built;
    }();
    const auto found = shapes.find(code);
    return found != shapes.end() ? &found->second : nullptr;
}

std::u32string Codes(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i++]);
        // Decodes two-byte UTF-8 sequences, which covers Ä, Ö and Ü. For example, 0xC3 0x84 gives
        // ((0x03 << 6) | 0x04) = U+00C4. Any other byte, including parts of longer sequences,
        // passes as a single code that finds no glyph and is skipped.
        if (lead >= 0xC0 && lead < 0xE0 && i < text.size()) {
            out.push_back(static_cast<char32_t>(((lead & 0x1F) << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F)));
        } else {
            out.push_back(lead);
        }
    }
    return out;
}

float Advance(const GlyphShape& shape, const StrokeStyle& style) {
    // Example: width 6, weight 1, spacing 1 and unit 2 give (6 + 2 + 1) * 2 = 18 pixels.
    return (shape.width + 2 * style.weight + style.spacing) * style.unit;
}

}  // namespace

float StrokeTextWidth(std::string_view text, const StrokeStyle& style) {
    float width = 0;
    for (char32_t code : Codes(text)) {
        if (const GlyphShape* shape = FindShape(code)) {
            width += Advance(*shape, style);
        }
    }
    // Drops the spacing after the last glyph; empty text gives 0. Unlike LayoutStrokeText's right,
    // this leaves out the slant's overhang.
    return std::max(0.0f, width - style.spacing * style.unit);
}

StrokeText LayoutStrokeText(std::string_view text, float x, float y, const StrokeStyle& style) {
    StrokeText out;
    out.radius = style.weight * style.unit;
    out.left = x;
    out.top = y;
    // The box spans the cap height plus one stroke radius above and below. Commas and umlaut dots
    // reach beyond it, and MeasureStrokeText allows for them.
    out.bottom = y + (kCapHeight + 2 * style.weight) * style.unit;
    float pen = x;
    for (char32_t code : Codes(text)) {
        const GlyphShape* shape = FindShape(code);
        if (shape == nullptr) {
            continue;
        }
        const auto place = [&](Point p) {
            // The radius offset puts the stroke's left edge at the pen. The slant shift is zero at
            // the baseline (y = 10) and largest at the top, so a positive slant leans to the
            // right.
            const float px = pen + out.radius + p.x * style.unit + (kCapHeight - p.y) * style.slant * style.unit;
            return Point{px, y + out.radius + p.y * style.unit};
        };
        for (const std::vector<Point>& stroke : shape->strokes) {
            if (stroke.size() == 1) {
                const Point p = place(stroke[0]);
                out.segments.push_back({p.x, p.y, p.x, p.y});
            }
            for (size_t i = 1; i < stroke.size(); ++i) {
                const Point a = place(stroke[i - 1]);
                const Point b = place(stroke[i]);
                out.segments.push_back({a.x, a.y, b.x, b.y});
            }
        }
        pen += Advance(*shape, style);
    }
    // Includes the slant's shift at the top, so the box covers the leaning strokes.
    out.right = pen - style.spacing * style.unit + kCapHeight * style.slant * style.unit;
    return out;
}

ShapeField MeasureStrokeText(const StrokeText& text, int margin) {
    ShapeField field;
    field.radius = text.radius;
    field.top = text.top;
    field.bottom = text.bottom;
    float minY = text.top, maxY = text.bottom;
    for (const StrokeSegment& s : text.segments) {
        // Grows the vertical extent to cover strokes that leave the box, such as dots above the
        // capitals or the comma's tail.
        minY = std::min({minY, s.y0 - text.radius, s.y1 - text.radius});
        maxY = std::max({maxY, s.y0 + text.radius, s.y1 + text.radius});
    }
    field.x0 = static_cast<int>(std::floor(text.left)) - margin;
    field.y0 = static_cast<int>(std::floor(minY)) - margin;
    // Covers from the floor of left to the ceiling of right, both inclusive, with margin pixels on
    // each side.
    field.width = static_cast<int>(std::ceil(text.right)) + margin - field.x0 + 1;
    field.height = static_cast<int>(std::ceil(maxY)) + margin - field.y0 + 1;
    field.samples.resize(static_cast<size_t>(field.width) * field.height);
    for (int y = 0; y < field.height; ++y) {
        for (int x = 0; x < field.width; ++x) {
            const float px = static_cast<float>(field.x0 + x) + 0.5f;
            const float py = static_cast<float>(field.y0 + y) + 0.5f;
            float best = 1e9f;
            float bx = 0, by = -1;
            // Brute force: every pixel centre checks every segment. The cost grows with pixels
            // times segments.
            for (const StrokeSegment& s : text.segments) {
                const float dx = s.x1 - s.x0, dy = s.y1 - s.y0;
                const float lengthSquared = dx * dx + dy * dy;
                float t = lengthSquared > 0 ? ((px - s.x0) * dx + (py - s.y0) * dy) / lengthSquared : 0;
                t = std::clamp(t, 0.0f, 1.0f);
                const float ex = px - (s.x0 + t * dx), ey = py - (s.y0 + t * dy);
                const float d = std::sqrt(ex * ex + ey * ey);
                if (d < best) {
                    best = d;
                    bx = ex;
                    by = ey;
                }
            }
            ShapeSample& sample = field.samples[static_cast<size_t>(y) * field.width + x];
            // Positive inside a stroke, 0 on its edge, negative outside: the signed distance in
            // pixels.
            sample.depth = text.radius - best;
            if (best > 1e-4f) {
                // A unit vector from the nearest centre-line point toward the pixel, pointing
                // outward. It is left unset when the pixel lies on the centre line, where its
                // direction is undefined.
                sample.nx = bx / best;
                sample.ny = by / best;
            }
        }
    }
    return field;
}

ShapeSample FieldAt(const ShapeField& field, int x, int y) {
    x -= field.x0;
    y -= field.y0;
    if (x < 0 || y < 0 || x >= field.width || y >= field.height) {
        // Outside the field, a value-initialised sample is returned.
        return {};
    }
    return field.samples[static_cast<size_t>(y) * field.width + x];
}

// 0.5 on the outline, 1 from half a pixel inside.
float Coverage(const ShapeField& field, int x, int y) { return Clamp01(FieldAt(field, x, y).depth + 0.5f); }

namespace {

Rgb FaceColour(const ShapeField& field, const LetterLook& look, int x, int y) {
    // t runs from the top of the text box to its bottom, so the face gradient spans the cap
    // height, whatever size a single glyph has.
    const float t = (static_cast<float>(y) + 0.5f - field.top) / (field.bottom - field.top);
    Rgb colour = GradientAt(look.face, t);
    const ShapeSample s = FieldAt(field, x, y);
    if (look.bevel > 0 && s.depth < look.bevel) {
        // The edge slopes down towards the outline; the light comes from the upper left.
        const float slope = 1 - Clamp01(s.depth / look.bevel);
        // The slope is 0 at depth = bevel and 1 on the outline, where the normal tilts outward the
        // most.
        const float nx = s.nx * slope, ny = s.ny * slope, nz = 1 - 0.5f * slope;
        const float length = std::sqrt(nx * nx + ny * ny + nz * nz);
        const float lx = -0.55f, ly = -0.65f, lz = 0.52f;
        // Subtracting lz makes a flat face, with normal (0, 0, 1), give 0, leaving the gradient
        // untouched. Faces turned toward the upper left light up, and those turned away darken.
        const float shade = (nx * lx + ny * ly + nz * lz) / length - lz;
        colour = shade > 0 ? Mix(colour, look.light, Clamp01(shade * look.bevelStrength * 1.6f))
                           : Mix(colour, look.dark, Clamp01(-shade * look.bevelStrength * 1.6f));
    }
    return colour;
}

}  // namespace

void PaintLetters(RgbImage& image, const ShapeField& field, const LetterLook& look) {
    // Extends the painted area past the field by the extrusion depth and shadow offset, plus a
    // small margin, so that shifted layers are not cut off.
    const int reach = look.extrude + static_cast<int>(std::fabs(look.shadowDx) + std::fabs(look.shadowDy)) + 2;
    const int x0 = field.x0 - reach, x1 = field.x0 + field.width + reach;
    const int y0 = field.y0 - reach, y1 = field.y0 + field.height + reach;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // The layers are blended back to front: glow, shadow, extrusion, outline, then face,
            // each drawn over the ones before it.
            if (look.glow > 0) {
                const float d = -FieldAt(field, x, y).depth;
                if (d > 0 && d < look.glow) {
                    // d is the distance outside the stroke, and the glow fades as (1 - d/glow)².
                    const float k = (1 - d / look.glow);
                    BlendPixel(image, x, y, look.glowColour, k * k * look.glowStrength);
                }
            }
            if (look.shadowOpacity > 0) {
                // The shadow offsets are truncated to whole pixels.
                const float c =
                    Coverage(field, x - static_cast<int>(look.shadowDx), y - static_cast<int>(look.shadowDy));
                BlendPixel(image, x, y, look.shadowColour, c * look.shadowOpacity);
            }
            // Steps from the farthest copy to the nearest, so nearer copies cover farther ones.
            // Copy k takes extrudeNear mixed toward extrudeFar by k/extrude.
            for (int k = look.extrude; k >= 1; --k) {
                const float c = Coverage(field, x - static_cast<int>(std::lround(k * look.extrudeDx)),
                                         y - static_cast<int>(std::lround(k * look.extrudeDy)));
                if (c > 0) {
                    const float t = static_cast<float>(k) / static_cast<float>(look.extrude);
                    BlendPixel(image, x, y, Mix(look.extrudeNear, look.extrudeFar, t), c);
                }
            }
            if (look.outline > 0) {
                // Adding outline to the depth widens the shape by that many pixels, so a ring of
                // outlineColour shows around the face drawn next.
                BlendPixel(image, x, y, look.outlineColour, Clamp01(FieldAt(field, x, y).depth + look.outline + 0.5f));
            }
            const float c = Coverage(field, x, y);
            if (c > 0) {
                BlendPixel(image, x, y, FaceColour(field, look, x, y), c);
            }
        }
    }
}
