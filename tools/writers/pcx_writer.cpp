/*
 * Writes version 5 run-length PCX: a 128-byte header, then each scan line encoded on its own. The
 * 16-colour form splits every line into four 1-bit planes. The 256-colour form writes one byte per
 * pixel and then appends the marker and the full palette. Header words are little-endian.
 */
#include "tools/writers/pcx_writer.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr uint8_t kPcxManufacturer = 0x0A;
constexpr uint8_t kPcxVersionWithPalette = 5;
constexpr uint8_t kPcxRunLength = 1;
constexpr uint8_t kRunFlag = 0xC0;  // a byte C0h-FFh is a count in its low six bits
constexpr int kLongestRun = 63;
constexpr uint8_t kPalette256Marker = 0x0C;
constexpr size_t kHeaderSize = 128;

void PutWord(std::vector<uint8_t>& out, size_t offset, uint16_t value) {
    out[offset] = static_cast<uint8_t>(value & 0xFF);
    out[offset + 1] = static_cast<uint8_t>(value >> 8);
}

// Readers must never see a run carry over into the next plane row, so each
// row is encoded on its own; a lone byte that would read as a count is
// written as a run of one.
void EncodeRow(const std::vector<uint8_t>& row, std::vector<uint8_t>& out) {
    // Example: the row {5, 5, 5, C3h} becomes C3h 05h for the run of three, then C1h C3h, because
    // a lone C3h would read as a count.
    size_t i = 0;
    while (i < row.size()) {
        const uint8_t value = row[i];
        size_t run = 1;
        // Runs stop at 63 because the count has only six bits.
        while (i + run < row.size() && row[i + run] == value && run < kLongestRun) {
            ++run;
        }
        if (run > 1 || value >= kRunFlag) {
            out.push_back(static_cast<uint8_t>(kRunFlag | run));
        }
        out.push_back(value);
        i += run;
    }
}

// Plane rows are padded to an even length, as PCX readers expect.
uint16_t EvenBytes(int bytes) { return static_cast<uint16_t>((bytes + 1) & ~1); }

// Stores the picture window as 0,0 to width-1,height-1. The first 16 palette entries (48 bytes) go
// at offset 16, the plane count at 65 and the bytes per plane line at 66.
std::vector<uint8_t> Header(const IndexedImage& image, uint8_t bitsPerPixel, uint8_t nPlanes, uint16_t bytesPerLine,
                            uint16_t hRes, uint16_t vRes) {
    std::vector<uint8_t> header(kHeaderSize, 0);
    header[0] = kPcxManufacturer;
    header[1] = kPcxVersionWithPalette;
    header[2] = kPcxRunLength;
    header[3] = bitsPerPixel;
    PutWord(header, 4, 0);
    PutWord(header, 6, 0);
    PutWord(header, 8, static_cast<uint16_t>(image.width - 1));
    PutWord(header, 10, static_cast<uint16_t>(image.height - 1));
    PutWord(header, 12, hRes);
    PutWord(header, 14, vRes);
    std::copy_n(image.palette.begin(), 48, header.begin() + 16);
    header[65] = nPlanes;
    PutWord(header, 66, bytesPerLine);
    PutWord(header, 68, 1);  // colour palette
    return header;
}

uint8_t PixelAt(const IndexedImage& image, int x, int y) {
    return image.pixels[static_cast<size_t>(y) * image.width + x];
}

}  // namespace

std::vector<uint8_t> EncodePcx16(const IndexedImage& image, uint16_t hRes, uint16_t vRes) {
    // One bit per pixel, rounded up to whole bytes and then to even: width 320 gives 40 bytes, and
    // width 100 gives 13, padded to 14.
    const uint16_t bytesPerLine = EvenBytes((image.width + 7) / 8);
    std::vector<uint8_t> out = Header(image, 1, 4, bytesPerLine, hRes, vRes);
    std::vector<uint8_t> row(bytesPerLine);
    for (int y = 0; y < image.height; ++y) {
        for (int plane = 0; plane < 4; ++plane) {
            std::fill(row.begin(), row.end(), 0);
            // Plane k holds bit k of each index, with the leftmost pixel in the high bit. Bits
            // above 3 are never written.
            for (int x = 0; x < image.width; ++x) {
                if ((PixelAt(image, x, y) >> plane) & 1) {
                    row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
                }
            }
            EncodeRow(row, out);
        }
    }
    return out;
}

std::vector<uint8_t> EncodePcx256(const IndexedImage& image) {
    // One byte per pixel, with a zero pad byte on odd widths.
    const uint16_t bytesPerLine = EvenBytes(image.width);
    std::vector<uint8_t> out =
        Header(image, 8, 1, bytesPerLine, static_cast<uint16_t>(image.width), static_cast<uint16_t>(image.height));
    std::vector<uint8_t> row(bytesPerLine);
    for (int y = 0; y < image.height; ++y) {
        std::fill(row.begin(), row.end(), 0);
        std::copy_n(image.pixels.begin() + static_cast<ptrdiff_t>(y) * image.width, image.width, row.begin());
        EncodeRow(row, out);
    }
    // The 0Ch marker is followed by all 768 palette bytes, three per entry.
    out.push_back(kPalette256Marker);
    out.insert(out.end(), image.palette.begin(), image.palette.end());
    return out;
}
