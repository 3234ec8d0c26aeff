// The mode, pixels, lines and rectangle outlines.
#include "demo/screen.h"
#include "demo/screen_state.h"
#include "machine/bios/bios.h"
#include "machine/machine.h"
#include "machine/runtime/program_state.h"

// RegisterProgramState(state) runs during static initialisation through this initializer; the bool
// itself is never read.
static ScreenState state;
[[maybe_unused]] static const bool stateKept = RegisterProgramState(state);
ScreenState& Screen() { return state; }

namespace {
constexpr int16_t kScreenMaxX = 319, kScreenMaxY = 199;
constexpr uint16_t kRowBytes = 320;

// The arithmetic is done in 16 bits: (10, 2) gives 2 * 320 + 10 = 650, and the last pixel (319,
// 199) gives 63999, which still fits.
uint16_t VideoOffset(int16_t x, int16_t y) {
    return static_cast<uint16_t>(static_cast<uint16_t>(y) * kRowBytes + static_cast<uint16_t>(x));
}
}  // namespace

// The limits are set to 319 and 199 for any mode passed in; the block routines take their row
// length from screenMaxX.
void SetVideoMode(uint8_t mode) {
    Registers regs;
    regs.ax = mode;
    Intr(kVideoService, regs);
    state.screenMaxX = kScreenMaxX;
    state.screenMaxY = kScreenMaxY;
}

int16_t ScreenMaxX() { return state.screenMaxX; }
int16_t ScreenMaxY() { return state.screenMaxY; }

void PlotPixel(int16_t x, int16_t y, uint8_t colour) { PokeByte(kGraphicsSegment, VideoOffset(x, y), colour); }

void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour) {
    const int dx = x2 > x1 ? x2 - x1 : x1 - x2;
    const int dy = y2 > y1 ? y2 - y1 : y1 - y2;
    const int sx = x2 > x1 ? 1 : -1;
    const int sy = y2 > y1 ? 1 : -1;
    // For (0,0) to (3,1): dx 3, dy 1, err starts at -2. The pixels come out as (0,0), (1,0),
    // (2,1), (3,1), with err moving -1, 0, -3, -2.
    int err = -((dx + 1) / 2);  // -dx/2, halves away from zero
    int x = x1, y = y1;
    PlotPixel(static_cast<int16_t>(x), static_cast<int16_t>(y), colour);
    while (x != x2 || y != y2) {
        if (err < 0) {
            x += sx;
            err += dy;
        }
        // Testing y != y2 stops y from stepping past the end row while x is still catching up.
        if (err >= 0 && y != y2) {
            y += sy;
            err -= dx;
        }
        PlotPixel(static_cast<int16_t>(x), static_cast<int16_t>(y), colour);
    }
}

// Each corner is plotted twice, once by each of its two lines, in the same colour.
void DrawRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour) {
    DrawLine(x1, y1, x2, y1, colour);
    DrawLine(x2, y1, x2, y2, colour);
    DrawLine(x2, y2, x1, y2, colour);
    DrawLine(x1, y2, x1, y1, colour);
}
