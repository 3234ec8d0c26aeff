/*
 * Builds small PCX files in memory for the reader tests and gets netpbm's decoding of them for
 * comparison. EncodeRows and PlanarRows turn pixel rows into run-length coded picture data,
 * PcxFile puts the 128-byte header in front of that data and an optional 256-colour palette behind
 * it, and WriteFile stores the result. ReadWithPcxToPpm decodes a file with the external pcxtoppm
 * tool into 0x00RRGGBB pixels. ThroughDac converts such colours into what a 6-bit DAC shows, so
 * that they can be compared with screenshots.
 */
#include "tests/reader/pcx_fixture.h"

#include <cstdio>
#include <fstream>

namespace {

// Stores a 16-bit value little-endian, low byte first, at out[at] and out[at + 1]; the caller must
// make sure both indices are inside the vector.
void PutWord(std::vector<uint8_t>& out, size_t at, int value) {
    out[at] = static_cast<uint8_t>(value & 0xFF);
    out[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

// Keeps the top six bits and scales 0..63 to 0..255, rounding to the nearest value: 0xFF gives 63
// and then (16065 + 31) / 63 = 255; 0x80 gives 32 and then 8191 / 63 = 130.
uint32_t Dac8(uint32_t component) {
    uint32_t sixBits = component >> 2;
    return (sixBits * 255u + 31u) / 63u;
}

}  // namespace

// Each run is at most 63 bytes long, so the count byte 0xC0 | run stays inside the count range. A
// single byte below 0xC0 is written bare. A single byte of 0xC0 or more gets a count of 1, because
// a bare one would be read as a count. For example, {5, 5, 5, 0xC8} becomes C3 05 C1 C8.
std::vector<uint8_t> EncodeRows(const std::vector<std::vector<uint8_t>>& planeRows) {
    std::vector<uint8_t> out;
    for (const std::vector<uint8_t>& row : planeRows) {
        for (size_t i = 0; i < row.size();) {
            size_t run = 1;
            while (i + run < row.size() && row[i + run] == row[i] && run < 63) ++run;
            if (run > 1 || row[i] >= 0xC0) out.push_back(static_cast<uint8_t>(0xC0 | run));
            out.push_back(row[i]);
            i += run;
        }
    }
    return out;
}

// Each pixel row yields four plane rows in plane order 0 to 3. Bit `plane` of a colour index sets
// that pixel's bit, with the leftmost pixel in bit 7. Index 5 at x = 9 sets 0x40 in byte 1 of
// planes 0 and 2. bytesPerLine must be at least (width + 7) / 8, and unused trailing bits stay 0.
std::vector<std::vector<uint8_t>> PlanarRows(const std::vector<std::vector<uint8_t>>& pixels, int bytesPerLine) {
    std::vector<std::vector<uint8_t>> rows;
    for (const std::vector<uint8_t>& line : pixels) {
        for (int plane = 0; plane < 4; ++plane) {
            std::vector<uint8_t> bytes(static_cast<size_t>(bytesPerLine), 0);
            for (size_t x = 0; x < line.size(); ++x)
                if ((line[x] >> plane) & 1) bytes[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
            rows.push_back(bytes);
        }
    }
    return rows;
}

std::vector<uint8_t> PcxFile(const PcxFields& fields, const std::vector<uint8_t>& data,
                             const std::vector<uint8_t>& palette) {
    // Header fields that are not set here stay 0, among them xMin and yMin at bytes 4 to 7 and the
    // reserved byte 64.
    std::vector<uint8_t> out(128, 0);
    out[0] = 0x0A;
    out[1] = fields.version;
    // Byte 2 is the encoding field of the PCX header, and 1 means run-length encoded.
    out[2] = 1;
    out[3] = fields.bitsPerPixel;
    PutWord(out, 8, fields.xMax);
    PutWord(out, 10, fields.yMax);
    PutWord(out, 12, fields.hRes);
    PutWord(out, 14, fields.vRes);
    for (int i = 0; i < 48; ++i) out[16 + i] = fields.colorMap[i];
    out[65] = fields.nPlanes;
    PutWord(out, 66, fields.bytesPerLine);
    // Word 68 is the palette-info field, which is always written as 1.
    PutWord(out, 68, 1);
    out.insert(out.end(), data.begin(), data.end());
    // An empty palette means no trailer at all. Otherwise the bytes follow the 0Ch marker exactly
    // as given, and their length is not checked.
    if (!palette.empty()) {
        out.push_back(0x0C);
        out.insert(out.end(), palette.begin(), palette.end());
    }
    return out;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    // Opening without other flags truncates an existing file.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool ReadWithPcxToPpm(const std::string& path, RgbImage& image) {
    // The tool's error output is discarded, so a failure shows only in its exit status.
    std::string command = "pcxtoppm '" + path + "' 2>/dev/null";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return false;
    int maxValue = 0;
    // Only a P6 image with a maximum value of 255 is accepted, which means one byte per channel.
    bool ok = std::fscanf(pipe, "P6 %d %d %d", &image.width, &image.height, &maxValue) == 3 && maxValue == 255;
    if (ok) {
        std::fgetc(pipe);  // the one white-space byte after the header
        image.pixels.resize(static_cast<size_t>(image.width) * image.height);
        for (uint32_t& pixel : image.pixels) {
            uint8_t rgb[3];
            // A short read clears ok but does not stop the loop, so the function returns false.
            if (std::fread(rgb, 1, 3, pipe) != 3) ok = false;
            pixel = (uint32_t{rgb[0]} << 16) | (uint32_t{rgb[1]} << 8) | rgb[2];
        }
    }
    // Succeeds only when pcxtoppm exited with status 0 and all pixels were read.
    return pclose(pipe) == 0 && ok;
}

uint32_t ThroughDac(uint32_t rgb) {
    // Applies Dac8 to each channel of a 0x00RRGGBB value separately.
    return (Dac8((rgb >> 16) & 0xFF) << 16) | (Dac8((rgb >> 8) & 0xFF) << 8) | Dac8(rgb & 0xFF);
}
