// Reading the colour registers back and rotating them.
#include "demo/screen.h"
#include "machine/machine.h"

void ReadPalette(Palette& palette) {
    for (int i = 0; i < 256; ++i) {
        PortOut(kDacReadIndex, static_cast<uint8_t>(i));
        palette[i].red = PortIn(kDacData);
        palette[i].green = PortIn(kDacData);
        palette[i].blue = PortIn(kDacData);
    }
}

// Colours 0, 254 and 255 stay: the background and the picture's fixed
// colours do not move.
void CycleColours() {
    constexpr int kFirst = 1, kLast = 253;
    Palette p;
    ReadPalette(p);
    for (int i = kFirst; i < kLast; ++i)
        SetDacEntry(static_cast<uint8_t>(i), p[i + 1].red, p[i + 1].green, p[i + 1].blue);
    SetDacEntry(kLast, p[kFirst].red, p[kFirst].green, p[kFirst].blue);
}
