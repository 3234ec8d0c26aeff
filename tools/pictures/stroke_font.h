#pragma once
// Big display lettering for headings and logos: capitals drawn as thick
// strokes along centre lines (straight lines and arcs on a grid ten units
// high), turned into a distance field so that they can be filled with
// gradients, bevelled, outlined, extruded and given shadows.

#include <string_view>
#include <vector>

#include "tools/pictures/rgb_canvas.h"

struct StrokeStyle {
    float unit = 6;       // pixels per grid unit; capitals are 10 units plus the stroke
    float weight = 1.2;   // half the stroke width, in units
    float spacing = 1.6;  // blank between letters, in units
    float slant = 0;      // sideways lean of the top per unit of height (0.2 = italic)
};

struct StrokeSegment {
    float x0, y0, x1, y1;
};

struct StrokeText {
    std::vector<StrokeSegment> segments;             // centre lines in pixels
    float radius = 0;                                // half the stroke width in pixels
    float left = 0, top = 0, right = 0, bottom = 0;  // outer bounds of the capitals
};

// Width in pixels of the text at that style, from the first letter's left
// edge to the last letter's right edge.
float StrokeTextWidth(std::string_view text, const StrokeStyle& style);

// Lays out the text with the outer top-left corner of its capitals at (x, y).
StrokeText LayoutStrokeText(std::string_view text, float x, float y, const StrokeStyle& style);

// The distance field of laid-out text over a pixel box, so that painting can
// look at the letters' shape at any offset without measuring again.
struct ShapeSample {
    float depth = -1e9f;    // pixels inside the stroke edge (negative outside)
    float nx = 0, ny = -1;  // unit direction from the nearest centre-line point
};

struct ShapeField {
    int x0 = 0, y0 = 0, width = 0, height = 0;
    float radius = 0;
    float top = 0, bottom = 0;  // of the capitals, for face gradients
    std::vector<ShapeSample> samples;
};

ShapeField MeasureStrokeText(const StrokeText& text, int margin);
ShapeSample FieldAt(const ShapeField& field, int x, int y);
float Coverage(const ShapeField& field, int x, int y);  // 0..1, anti-aliased

// How letters are painted; every part is optional.
struct LetterLook {
    std::vector<GradientStop> face;  // from the capitals' top (0) to their bottom (1)
    float bevel = 0;                 // width of the sloped edge in pixels
    float bevelStrength = 0.9f;
    Rgb light = {255, 255, 255};
    Rgb dark = {0, 0, 0};
    float outline = 0;  // pixels of outline around the letters
    Rgb outlineColour = {0, 0, 0};
    int extrude = 0;  // depth in pixels of the extruded side
    float extrudeDx = 1, extrudeDy = 1;
    Rgb extrudeNear = {0, 0, 0};
    Rgb extrudeFar = {0, 0, 0};
    float shadowDx = 0, shadowDy = 0;
    float shadowOpacity = 0;
    Rgb shadowColour = {0, 0, 0};
    float glow = 0;  // radius of a soft glow around the letters
    Rgb glowColour = {255, 255, 255};
    float glowStrength = 0.6f;
};

void PaintLetters(RgbImage& image, const ShapeField& field, const LetterLook& look);
