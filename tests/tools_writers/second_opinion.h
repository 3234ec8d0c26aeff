#pragma once
// Runs an independent Debian decoder on bytes we wrote and reads back what
// it saw, as a binary PPM.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/writers/indexed_image.h"

struct DecodedPicture {
    bool ok = false;
    std::string error;  // what went wrong, for the test's failure message
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // width * height * 3
};

// Writes the bytes to a fresh temporary file named fileName and runs
// command with "{}" replaced by that file's path; its standard output must
// be a P6 picture.
DecodedPicture DecodeWith(const std::string& command, const std::string& fileName, const std::vector<uint8_t>& bytes);

// Empty when every pixel of the decoded picture shows the palette colour of
// the image's index there; otherwise the first difference.
std::string CompareWithImage(const DecodedPicture& decoded, const IndexedImage& image);
