#pragma once
// A true-colour painting surface. Most pictures are painted here first,
// with soft edges, light and fog, and only then reduced to their palette.

#include <cstdint>
#include <utility>
#include <vector>

struct Rgb {
    float r = 0;
    float g = 0;
    float b = 0;
};

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;  // row by row, top first; components 0-255
};

// One stop of a colour gradient: position 0..1 and its colour.
struct GradientStop {
    float at;
    Rgb colour;
};

Rgb Hex(uint32_t rrggbb);
Rgb Mix(Rgb a, Rgb b, float t);
Rgb Scale(Rgb c, float factor);
Rgb Add(Rgb a, Rgb b);
float Luma(Rgb c);
float Clamp01(float v);
float SmoothStep(float edge0, float edge1, float v);
Rgb GradientAt(const std::vector<GradientStop>& stops, float t);

RgbImage MakeRgbImage(int width, int height, Rgb fill);
bool InsideImage(const RgbImage& image, int x, int y);
Rgb PixelAt(const RgbImage& image, int x, int y);
void SetPixel(RgbImage& image, int x, int y, Rgb colour);
// Lays colour over the pixel with the given coverage (0 keeps it, 1 replaces it).
void BlendPixel(RgbImage& image, int x, int y, Rgb colour, float coverage);
void FillRectRgb(RgbImage& image, int x0, int y0, int x1, int y1, Rgb colour);
// Vertical gradient over rows y0..y1 (inclusive) between columns x0..x1.
void FillGradientRect(RgbImage& image, int x0, int y0, int x1, int y1, const std::vector<GradientStop>& stops);
// Anti-aliased disc and ring; the edge is one pixel soft.
void FillDisc(RgbImage& image, float cx, float cy, float radius, Rgb colour, float opacity = 1);
void FillEllipse(RgbImage& image, float cx, float cy, float rx, float ry, Rgb colour, float opacity = 1);
// Anti-aliased thick line with round ends.
void DrawThickLine(RgbImage& image, float x0, float y0, float x1, float y1, float width, Rgb colour, float opacity = 1);
// Filled polygon (even-odd), anti-aliased by 4x4 supersampling.
void FillPolygon(RgbImage& image, const std::vector<std::pair<float, float>>& points, Rgb colour, float opacity = 1);
// A soft round glow: opacity falls off from the centre to the radius.
void AddGlow(RgbImage& image, float cx, float cy, float radius, Rgb colour, float strength);
