// Pixels by screen position for the BIOS's graphics functions (teletype,
// write and read pixel, scrolling), straight into the planes: a BIOS
// programs the map mask and bit mask for this, leaving them as it found
// them, so the net effect is the same.

#include "machine/vga/vga_bios.h"
#include "machine/vga/vga_state.h"

static constexpr uint8_t kXorColour = 0x80;

static uint32_t RowBytes() { return Vga().crtc[kCrtcOffset] * 2u; }

static bool PlanarSpot(int x, int y, uint32_t* offset, uint8_t* bit) {
    if (x < 0 || y < 0) return false;
    *offset = (y * RowBytes() + x / 8) & 0xFFFF;
    *bit = static_cast<uint8_t>(0x80 >> (x & 7));
    return true;
}

static bool IsChain4() { return (Vga().sequencer[kSeqMemoryMode] & kMemoryChain4) != 0; }

void VgaPutPixel(int x, int y, uint8_t colour) {
    VgaState& v = Vga();
    if (x < 0 || y < 0) return;
    if (IsChain4()) {
        uint32_t linear = (y * RowBytes() * 4 + x) & 0xFFFF;
        v.planes[linear & 3][linear >> 2] = colour;
        return;
    }
    uint32_t offset;
    uint8_t bit;
    if (!PlanarSpot(x, y, &offset, &bit)) return;
    for (int p = 0; p < kPlaneCount; ++p) {
        uint8_t& b = v.planes[p][offset];
        bool on = (colour >> p) & 1;
        if (colour & kXorColour)
            b = on ? (b ^ bit) : b;
        else
            b = on ? (b | bit) : (b & ~bit);
    }
}

uint8_t VgaGetPixel(int x, int y) {
    const VgaState& v = Vga();
    if (x < 0 || y < 0) return 0;
    if (IsChain4()) {
        uint32_t linear = (y * RowBytes() * 4 + x) & 0xFFFF;
        return v.planes[linear & 3][linear >> 2];
    }
    uint32_t offset;
    uint8_t bit;
    if (!PlanarSpot(x, y, &offset, &bit)) return 0;
    uint8_t colour = 0;
    for (int p = 0; p < kPlaneCount; ++p)
        if (v.planes[p][offset] & bit) colour |= static_cast<uint8_t>(1 << p);
    return colour;
}
