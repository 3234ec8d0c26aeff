#pragma once
// Tiny PCX files made in the tests, damaged ones included, and netpbm's
// reading of them as a second opinion.

#include <cstdint>
#include <string>
#include <vector>

struct PcxFields {
    uint8_t version = 5;
    uint8_t bitsPerPixel = 8;
    uint8_t nPlanes = 1;
    int16_t xMax = 0, yMax = 0;  // xMin and yMin are 0
    int16_t hRes = 320, vRes = 200;
    uint16_t bytesPerLine = 0;
    uint8_t colorMap[48] = {};
};

// Run-length encodes each plane row on its own (runs never cross a row).
std::vector<uint8_t> EncodeRows(const std::vector<std::vector<uint8_t>>& planeRows);
// The plane rows of a 16-colour picture of colour indices, row by row.
std::vector<std::vector<uint8_t>> PlanarRows(const std::vector<std::vector<uint8_t>>& pixels, int bytesPerLine);

// Header, data as given, and, when palette is not empty, the 0Ch marker and
// the 768 palette bytes.
std::vector<uint8_t> PcxFile(const PcxFields& fields, const std::vector<uint8_t>& data,
                             const std::vector<uint8_t>& palette = {});
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

struct RgbImage {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
// Decodes the file with pcxtoppm; false when the tool fails.
bool ReadWithPcxToPpm(const std::string& path, RgbImage& image);

// What the adapter shows for an 8-bit colour that went through a 6-bit DAC.
uint32_t ThroughDac(uint32_t rgb);
