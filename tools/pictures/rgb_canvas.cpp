/*
 * Float colour helpers and drawing primitives for RgbImage. Each primitive works out a coverage
 * per pixel, from distance to an edge or by supersampling, and hands it to BlendPixel. BlendPixel,
 * like SetPixel, ignores pixels outside the image, so shapes may extend past the borders. Colours
 * are not clamped here; AddGlow in particular can push channels above 255, and they are clamped
 * only when the image is quantized.
 */
#include "tools/pictures/rgb_canvas.h"

#include <algorithm>
#include <cmath>

// Example: 0x102030 gives (16, 32, 48).
Rgb Hex(uint32_t rrggbb) {
    return {static_cast<float>((rrggbb >> 16) & 0xFF), static_cast<float>((rrggbb >> 8) & 0xFF),
            static_cast<float>(rrggbb & 0xFF)};
}

// t = 0 gives a and t = 1 gives b. t is not clamped, so values outside 0..1 extrapolate.
Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

Rgb Scale(Rgb c, float factor) { return {c.r * factor, c.g * factor, c.b * factor}; }

Rgb Add(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }

float Luma(Rgb c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float SmoothStep(float edge0, float edge1, float v) {
    const float t = Clamp01((v - edge0) / (edge1 - edge0));
    // The usual cubic ease, 3t² - 2t³. For example, the midpoint between the edges gives 0.5 and a
    // quarter of the way gives 0.15625.
    return t * t * (3 - 2 * t);
}

// Expects stops that are non-empty and sorted by at. Positions before the first stop or after the
// last one take that stop's colour.
Rgb GradientAt(const std::vector<GradientStop>& stops, float t) {
    if (t <= stops.front().at) {
        return stops.front().colour;
    }
    for (size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].at) {
            const float span = stops[i].at - stops[i - 1].at;
            // Two stops at the same position make span 0, and f = 1 picks the later colour, which
            // gives a hard step in the gradient.
            const float f = span > 0 ? (t - stops[i - 1].at) / span : 1;
            return Mix(stops[i - 1].colour, stops[i].colour, f);
        }
    }
    return stops.back().colour;
}

RgbImage MakeRgbImage(int width, int height, Rgb fill) {
    RgbImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<size_t>(width) * height, fill);
    return image;
}

bool InsideImage(const RgbImage& image, int x, int y) {
    return x >= 0 && y >= 0 && x < image.width && y < image.height;
}

Rgb PixelAt(const RgbImage& image, int x, int y) {
    // Coordinates outside the image read the nearest edge pixel.
    x = std::clamp(x, 0, image.width - 1);
    y = std::clamp(y, 0, image.height - 1);
    return image.pixels[static_cast<size_t>(y) * image.width + x];
}

void SetPixel(RgbImage& image, int x, int y, Rgb colour) {
    if (InsideImage(image, x, y)) {
        image.pixels[static_cast<size_t>(y) * image.width + x] = colour;
    }
}

void BlendPixel(RgbImage& image, int x, int y, Rgb colour, float coverage) {
    if (!InsideImage(image, x, y) || coverage <= 0) {
        return;
    }
    Rgb& p = image.pixels[static_cast<size_t>(y) * image.width + x];
    // Coverage above 1 is capped, so it never extrapolates past colour.
    p = Mix(p, colour, std::min(coverage, 1.0f));
}

void FillRectRgb(RgbImage& image, int x0, int y0, int x1, int y1, Rgb colour) {
    // Both corners are inclusive, and the fill is clipped by SetPixel.
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            SetPixel(image, x, y, colour);
        }
    }
}

void FillGradientRect(RgbImage& image, int x0, int y0, int x1, int y1, const std::vector<GradientStop>& stops) {
    for (int y = y0; y <= y1; ++y) {
        // Row y0 gets t = 0 and row y1 gets t = 1. A single-row rectangle uses t = 0.
        const float t = y1 > y0 ? static_cast<float>(y - y0) / static_cast<float>(y1 - y0) : 0;
        const Rgb c = GradientAt(stops, t);
        for (int x = x0; x <= x1; ++x) {
            SetPixel(image, x, y, c);
        }
    }
}

void FillDisc(RgbImage& image, float cx, float cy, float radius, Rgb colour, float opacity) {
    FillEllipse(image, cx, cy, radius, radius, colour, opacity);
}

void FillEllipse(RgbImage& image, float cx, float cy, float rx, float ry, Rgb colour, float opacity) {
    // The box reaches one pixel past the radii so the soft edge is fully drawn.
    const int x0 = static_cast<int>(std::floor(cx - rx - 1));
    const int x1 = static_cast<int>(std::ceil(cx + rx + 1));
    const int y0 = static_cast<int>(std::floor(cy - ry - 1));
    const int y1 = static_cast<int>(std::ceil(cy + ry + 1));
    const float r = std::min(rx, ry);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - cx) / rx;
            const float dy = (static_cast<float>(y) + 0.5f - cy) / ry;
            // The normalised radial distance, scaled by the smaller radius, approximates the
            // signed distance in pixels from the ellipse's edge. For an ellipse, the soft band is
            // therefore wider along the long axis.
            const float edge = (1 - std::sqrt(dx * dx + dy * dy)) * r;
            // A pixel centre on the edge gets 0.5, one half a pixel inside gets 1, and one half a
            // pixel outside gets 0.
            BlendPixel(image, x, y, colour, Clamp01(edge + 0.5f) * opacity);
        }
    }
}

void DrawThickLine(RgbImage& image, float x0, float y0, float x1, float y1, float width, Rgb colour, float opacity) {
    const float half = width / 2;
    const int minX = static_cast<int>(std::floor(std::min(x0, x1) - half - 1));
    const int maxX = static_cast<int>(std::ceil(std::max(x0, x1) + half + 1));
    const int minY = static_cast<int>(std::floor(std::min(y0, y1) - half - 1));
    const int maxY = static_cast<int>(std::ceil(std::max(y0, y1) + half + 1));
    const float dx = x1 - x0;
    const float dy = y1 - y0;
    const float lengthSquared = dx * dx + dy * dy;
    for (int y = minY; y <= maxY; ++y) {
        for (int x = minX; x <= maxX; ++x) {
            const float px = static_cast<float>(x) + 0.5f - x0;
            const float py = static_cast<float>(y) + 0.5f - y0;
            // Clamping the projection to the segment's ends makes pixels beyond an end measure
            // their distance to that end point, which draws round caps. A zero-length line becomes
            // a dot.
            const float t = lengthSquared > 0 ? Clamp01((px * dx + py * dy) / lengthSquared) : 0;
            const float ex = px - t * dx;
            const float ey = py - t * dy;
            const float distance = std::sqrt(ex * ex + ey * ey);
            // Example: width 3 gives half 1.5; a pixel 1.5 away gets 0.5 and one 2 away gets 0.
            BlendPixel(image, x, y, colour, Clamp01(half - distance + 0.5f) * opacity);
        }
    }
}

namespace {

bool InsidePolygon(const std::vector<std::pair<float, float>>& points, float x, float y) {
    bool inside = false;
    // j starts at the last point, so the closing edge from the last point back to the first is
    // counted as well.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const auto [xi, yi] = points[i];
        const auto [xj, yj] = points[j];
        // A ray cast to the right toggles inside at each crossing, which is the even-odd rule. The
        // first test skips horizontal edges, so yj - yi is never zero in the division.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) {
            inside = !inside;
        }
    }
    return inside;
}

}  // namespace

void FillPolygon(RgbImage& image, const std::vector<std::pair<float, float>>& points, Rgb colour, float opacity) {
    float minX = points[0].first, maxX = minX, minY = points[0].second, maxY = minY;
    for (const auto& [px, py] : points) {
        minX = std::min(minX, px);
        maxX = std::max(maxX, px);
        minY = std::min(minY, py);
        maxY = std::max(maxY, py);
    }
    // The box is clipped to the image, so the 16 point tests run only for pixels that can be
    // drawn.
    const int top = std::max(0, static_cast<int>(std::floor(minY)));
    const int bottom = std::min(image.height - 1, static_cast<int>(std::ceil(maxY)));
    const int left = std::max(0, static_cast<int>(std::floor(minX)));
    const int right = std::min(image.width - 1, static_cast<int>(std::ceil(maxX)));
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    hits += InsidePolygon(points, static_cast<float>(x) + (sx + 0.5f) / 4,
                                          static_cast<float>(y) + (sy + 0.5f) / 4);
                }
            }
            // Example: 12 of 16 sub-samples inside gives coverage 0.75.
            BlendPixel(image, x, y, colour, static_cast<float>(hits) / 16 * opacity);
        }
    }
}

void AddGlow(RgbImage& image, float cx, float cy, float radius, Rgb colour, float strength) {
    // The bounds are truncated toward zero.
    for (int y = static_cast<int>(cy - radius); y <= static_cast<int>(cy + radius); ++y) {
        for (int x = static_cast<int>(cx - radius); x <= static_cast<int>(cx + radius); ++x) {
            const float dx = static_cast<float>(x) - cx;
            const float dy = static_cast<float>(y) - cy;
            const float d = std::sqrt(dx * dx + dy * dy) / radius;
            if (d < 1 && InsideImage(image, x, y)) {
                // Falls off as (1 - d)². Halfway to the radius, for example, adds a quarter of
                // strength times colour.
                const float k = (1 - d) * (1 - d) * strength;
                Rgb& p = image.pixels[static_cast<size_t>(y) * image.width + x];
                // Additive and unclamped, so overlapping glows keep brightening.
                p = Add(p, Scale(colour, k));
            }
        }
    }
}
