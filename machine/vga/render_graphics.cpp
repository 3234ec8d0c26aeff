// The graphics layouts. 16 colours: each address holds eight pixels, one
// bit per plane; a table spreads a plane byte over eight pixel bytes so
// that one address becomes eight colours in a few operations. 256 colours:
// each address holds four pixels, one byte per plane (the CRT controller
// counts in those four-byte steps, so the display start moves the picture
// by four pixels).

#include <array>

#include "machine/vga/render.h"

// Byte k of entry b (k = 0 is the leftmost pixel) is bit 7 - k of b.
static constexpr std::array<uint64_t, 256> kSpreadBits = [] {
    std::array<uint64_t, 256> table{};
    for (int b = 0; b < 256; ++b)
        for (int k = 0; k < 8; ++k)
            if (b & (0x80 >> k)) table[b] |= uint64_t{1} << (8 * k);
    return table;
}();

static uint32_t RowAddresses(const VgaState& v) { return v.crtc[kCrtcOffset] * 2u; }

void RenderPlanar(const VgaState& v, const FrameColours& colours, uint32_t* rgb) {
    int width = v.timing.width;
    int height = v.timing.height;
    uint32_t stride = RowAddresses(v);
    uint32_t start = DisplayStart(v);
    uint8_t enabled = v.attribute[kAttrPlaneEnable];
    const uint8_t* planes[kPlaneCount];
    static const std::array<uint8_t, kPlaneSize> kNoPlane{};
    for (int p = 0; p < kPlaneCount; ++p) planes[p] = ((enabled >> p) & 1) ? v.planes[p].data() : kNoPlane.data();
    for (int y = 0; y < height; ++y) {
        uint32_t address = start + y * stride;
        uint32_t* out = rgb + y * width;
        for (int x = 0; x < width; x += 8, ++address, out += 8) {
            uint32_t a = address & 0xFFFF;
            uint64_t pixels = kSpreadBits[planes[0][a]] | (kSpreadBits[planes[1][a]] << 1) |
                              (kSpreadBits[planes[2][a]] << 2) | (kSpreadBits[planes[3][a]] << 3);
            for (int k = 0; k < 8; ++k) out[k] = colours.attribute[(pixels >> (8 * k)) & 0x0F];
        }
    }
}

void RenderEightBit(const VgaState& v, const FrameColours& colours, uint32_t* rgb) {
    int width = v.timing.width;
    int height = v.timing.height;
    uint32_t stride = RowAddresses(v);
    uint32_t start = DisplayStart(v);
    for (int y = 0; y < height; ++y) {
        uint32_t address = start + y * stride;
        uint32_t* out = rgb + y * width;
        for (int x = 0; x < width; x += 4, ++address, out += 4) {
            uint32_t a = address & 0xFFFF;
            for (int p = 0; p < kPlaneCount; ++p) out[p] = colours.dac[v.planes[p][a]];
        }
    }
}
