/*
 * Unpacks the raw header bytes into PcxHeader at fixed offsets, 16-bit fields low byte first.
 */
#include "reader/shell/pcx_header.h"

#include <cstring>

namespace {
uint16_t Word(const uint8_t* bytes, int offset) {
    // Bytes 80h, 02h give 0280h, which is 640.
    return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}
// Same bits read as signed: FFFFh becomes -1.
int16_t SignedWord(const uint8_t* bytes, int offset) { return static_cast<int16_t>(Word(bytes, offset)); }
}  // namespace

PcxHeader ParsePcxHeader(const uint8_t (&bytes)[kPcxHeaderBytes]) {
    PcxHeader h{};
    h.manufacturer = bytes[0];
    h.version = bytes[1];
    h.encoding = bytes[2];
    h.bitsPerPixel = bytes[3];
    h.xMin = SignedWord(bytes, 4);
    h.yMin = SignedWord(bytes, 6);
    h.xMax = SignedWord(bytes, 8);
    h.yMax = SignedWord(bytes, 10);
    h.hRes = SignedWord(bytes, 12);
    h.vRes = SignedWord(bytes, 14);
    // Bytes 16 to 63 hold the 48 colour-map bytes.
    std::memcpy(h.colorMap, bytes + 16, sizeof h.colorMap);
    h.reserved = bytes[64];
    h.nPlanes = bytes[65];
    h.bytesPerLine = Word(bytes, 66);
    h.paletteInfo = Word(bytes, 68);
    return h;
}
