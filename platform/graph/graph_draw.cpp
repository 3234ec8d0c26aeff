// Pixels, lines and filled bars on the 640x480 screen, clipped to it.
#include <algorithm>
#include <cstdlib>

#include "platform/graph/graph_state.h"

namespace {

// Light back-slash: thin lines from upper left to lower right, anchored to
// the screen so that neighbouring bars join up.
constexpr uint8_t kBackSlashRows[8] = {0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11};

// Sets pixels x1..x2 of row y whose pattern bit is set, a byte at a time.
void Span(int y, int x1, int x2, int colour, bool exclusiveOr, uint8_t pattern = 0xFF) {
    if (y < 0 || y >= kScreenHeight) return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, kScreenWidth - 1);
    for (int x = x1 & ~7; x <= x2; x += 8) {
        uint8_t bits = 0xFF;
        if (x < x1) bits &= static_cast<uint8_t>(0xFF >> (x1 - x));
        if (x + 7 > x2) bits &= static_cast<uint8_t>(0xFF << (x + 7 - x2));
        PlaneWriteBits(x, y, bits & pattern, colour, exclusiveOr);
    }
}

}  // namespace

void SetDrawColour(int colour) { Graph().colour = colour & 0x0F; }
int DrawColour() { return Graph().colour; }
void SetWriteMode(WriteMode mode) { Graph().writeMode = mode; }

void PutPixel(int x, int y, int colour) {
    if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return;
    BeginDrawing();
    PlaneWriteBits(x, y, static_cast<uint8_t>(0x80 >> (x & 7)), colour, false);
    EndDrawing();
}

void DrawLine(int x1, int y1, int x2, int y2) {
    const GraphState& g = Graph();
    bool exclusiveOr = g.writeMode == WriteMode::Xor;
    BeginDrawing();
    if (y1 == y2) {
        Span(y1, std::min(x1, x2), std::max(x1, x2), g.colour, exclusiveOr);
        EndDrawing();
        return;
    }
    // Bresenham; each pixel once, so that exclusive-or lines undo themselves.
    int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        if (x1 >= 0 && y1 >= 0 && x1 < kScreenWidth && y1 < kScreenHeight)
            PlaneWriteBits(x1, y1, static_cast<uint8_t>(0x80 >> (x1 & 7)), g.colour, exclusiveOr);
        if (x1 == x2 && y1 == y2) break;
        int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x1 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y1 += sy;
        }
    }
    EndDrawing();
}

void SetFillStyle(FillPattern pattern, int colour) {
    Graph().fillPattern = pattern;
    Graph().fillColour = colour & 0x0F;
}

void FillBar(int x1, int y1, int x2, int y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const GraphState& g = Graph();
    BeginDrawing();
    for (int y = y1; y <= y2; ++y) {
        switch (g.fillPattern) {
            case FillPattern::Empty: Span(y, x1, x2, 0, false); break;
            case FillPattern::Solid: Span(y, x1, x2, g.fillColour, false); break;
            case FillPattern::LightBackSlash: {
                uint8_t pattern = kBackSlashRows[y & 7];
                Span(y, x1, x2, g.fillColour, false, pattern);
                Span(y, x1, x2, 0, false, static_cast<uint8_t>(~pattern));
                break;
            }
        }
    }
    EndDrawing();
}
