#pragma once
// The picture loader's state: the file image and what the tag search found.

#include <cstddef>
#include <cstdint>

#include "demo/screen.h"

constexpr int kPlaneBytes = 40;  // one bit-plane row: 320 pixels
constexpr int kPictureWidth = 320;
// A run that starts near a row's end is written whole: up to 127 bytes past it.
constexpr int kPlaneRowBytes = 1000;

struct IffState {
    uint8_t* fileBuffer = nullptr;
    size_t bufferBytes = 0;  // the file's size and 30 spare bytes
    size_t fileSize = 0;     // the bytes read
    uint32_t readPos = 0;
    uint16_t chunkDataOffset = 0;
    bool compressed = false;
    uint16_t rowBytes = kPlaneBytes;
    Palette pictureColours;
    uint8_t planeRow[kPlaneRowBytes] = {};
    uint8_t pictureLine[kPictureWidth] = {};
};

IffState& Iff();

// The line at readPos into pictureLine; false when the file image ended
// before the line was complete.
bool DecodePictureLine();
