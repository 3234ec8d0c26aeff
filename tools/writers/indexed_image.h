#pragma once
// A picture as the file writers take it: one colour index per pixel and
// a palette of 256 entries of 8-bit red, green, blue.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;         // width * height indices, row by row, top first
    std::array<uint8_t, 768> palette{};  // entry i at 3*i: red, green, blue (0-255)
};

// One file of the issue directory, made in memory.
struct GeneratedFile {
    std::string name;
    std::vector<uint8_t> bytes;
};
