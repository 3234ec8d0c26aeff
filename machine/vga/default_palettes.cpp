// The colour tables a mode set loads into the DAC, computed from their
// rules rather than listed: the 64 colours of the EGA's rgbRGB signal for
// the 350-, 400- and 480-line modes, the CGA's 16 colours with intensity
// in bit 4 for the 200-line 16-colour mode, and the 256-colour set of
// mode 13h (16 CGA colours, a grey ramp, and 24 hues in three
// intensities and three saturations).

#include "machine/vga/vga_state.h"

static constexpr uint8_t kThird = 21;
static constexpr uint8_t kTwoThirds = 42;

static void SetEntry(int i, int r, int g, int b) {
    uint8_t* rgb = Vga().dac.rgb[i];
    rgb[0] = static_cast<uint8_t>(r);
    rgb[1] = static_cast<uint8_t>(g);
    rgb[2] = static_cast<uint8_t>(b);
}

// rgbRGB: bits 2,1,0 two thirds of red, green, blue; bits 5,4,3 one third.
static void EgaColour(int value, int* r, int* g, int* b) {
    *r = kTwoThirds * ((value >> 2) & 1) + kThird * ((value >> 5) & 1);
    *g = kTwoThirds * ((value >> 1) & 1) + kThird * ((value >> 4) & 1);
    *b = kTwoThirds * (value & 1) + kThird * ((value >> 3) & 1);
}

static void LoadEgaColours() {
    for (int i = 0; i < 64; ++i) {
        int r, g, b;
        EgaColour(i, &r, &g, &b);
        SetEntry(i, r, g, b);
    }
}

// CGA colours: bits 2,1,0 red, green, blue, bit 4 intensity; dark yellow
// is the monitor's brown.
static void LoadCgaColours() {
    for (int i = 0; i < 64; ++i) {
        int bright = (i >> 4) & 1;
        int r = kTwoThirds * ((i >> 2) & 1) + kThird * bright;
        int g = kTwoThirds * ((i >> 1) & 1) + kThird * bright;
        int b = kTwoThirds * (i & 1) + kThird * bright;
        if ((i & 0x17) == 6) g = kThird;
        SetEntry(i, r, g, b);
    }
}

// The 24 hues run blue, magenta, red, yellow, green, cyan and back in
// four steps each; a step is an index into one of the level rows below.
static void LoadHues(int first, const uint8_t level[5]) {
    static constexpr uint8_t kHueSteps[24][3] = {{0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3},
                                                 {4, 0, 2}, {4, 0, 1}, {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0},
                                                 {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0}, {0, 4, 0}, {0, 4, 1},
                                                 {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4}};
    for (int h = 0; h < 24; ++h)
        SetEntry(first + h, level[kHueSteps[h][0]], level[kHueSteps[h][1]], level[kHueSteps[h][2]]);
}

static void LoadMode13Colours() {
    static constexpr uint8_t kCgaPaletteValues[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                                      0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
    for (int i = 0; i < 16; ++i) {
        int r, g, b;
        EgaColour(kCgaPaletteValues[i], &r, &g, &b);
        SetEntry(i, r, g, b);
    }
    static constexpr uint8_t kGreys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
    for (int i = 0; i < 16; ++i) SetEntry(16 + i, kGreys[i], kGreys[i], kGreys[i]);
    // Rows: intensity high, middle, low; within each, saturation high, moderate, low.
    static constexpr uint8_t kLevels[9][5] = {{0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
                                              {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
                                              {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16}};
    for (int row = 0; row < 9; ++row) LoadHues(32 + 24 * row, kLevels[row]);
}

void LoadDefaultDac(ColourSet set) {
    for (int i = 0; i < kDacEntries; ++i) SetEntry(i, 0, 0, 0);
    switch (set) {
        case ColourSet::Vga256: LoadMode13Colours(); break;
        case ColourSet::Cga16: LoadCgaColours(); break;
        default: LoadEgaColours(); break;
    }
    Vga().dac.pelMask = 0xFF;
}
