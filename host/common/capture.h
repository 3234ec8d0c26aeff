#pragma once
// What a host can take from the machine for a person or a test: the
// display as pixels, the text screen as UTF-8, its attributes and cursor.
// Writing the pixels as a PNG is png_file's, kept apart so that a build
// without libpng (the page) still has the rest.

#include <cstdint>
#include <string>
#include <vector>

#include "host/common/options.h"

struct RgbFrame {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB
};

// The display as the adapter shows it at this machine time, without the
// mouse pointer; a monochrome card's picture in its phosphor's colour.
void CaptureFrame(RgbFrame& frame, uint64_t timeNs);
void SetPhosphor(Phosphor phosphor);
// Turns the grey levels of a monochrome card's frame into the phosphor's
// colour; leaves a colour adapter's frame alone.
void ShowInPhosphor(uint32_t* rgb, size_t pixels);
// The text buffer at B800h (B000h on a monochrome card), whatever mode is
// shown: 25 lines of UTF-8.
std::string TextScreenDump();
// 25 lines of 80 attribute bytes in hex, then the cursor line.
std::string AttributeDump();
