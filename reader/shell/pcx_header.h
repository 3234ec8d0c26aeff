#pragma once
// The 128-byte header at the start of a PCX file (16-bit fields
// little-endian). Both picture loaders read it.

#include <cstdint>

constexpr int kPcxHeaderBytes = 128;

struct PcxHeader {
    uint8_t manufacturer;  // 0Ah
    uint8_t version;       // 5: the file carries palette information
    uint8_t encoding;      // 1: run-length
    uint8_t bitsPerPixel;  // in each plane
    int16_t xMin, yMin, xMax, yMax;
    int16_t hRes, vRes;    // read as the screen mode the picture was made for
    uint8_t colorMap[48];  // 16 entries of red, green, blue, 8 bits each
    uint8_t reserved;
    uint8_t nPlanes;
    uint16_t bytesPerLine;  // of one plane row
    uint16_t paletteInfo;
};

PcxHeader ParsePcxHeader(const uint8_t (&bytes)[kPcxHeaderBytes]);
