/*
 * Helpers look up row-major pixels and palette entries of an IndexedImage; nothing is
 * bounds-checked, so callers must keep x, y and index inside the image and its palette.
 */
#pragma once
// Small helpers shared by the picture tests.

#include <cmath>
#include <cstdint>

#include "tools/writers/indexed_image.h"

inline uint8_t PixelIndex(const IndexedImage& image, int x, int y) {
    return image.pixels[static_cast<size_t>(y) * image.width + x];
}

inline double EntryLuma(const IndexedImage& image, int index) {
    const uint8_t* rgb = &image.palette[static_cast<size_t>(index) * 3];
    // Rec. 601 luma weights sum to 1, so the result runs from 0 to 255 and white gives 255.
    return 0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2];
}

// Largest channel difference between two palette entries.
inline int EntryDistance(const IndexedImage& image, int a, int b) {
    int largest = 0;
    for (int k = 0; k < 3; ++k) {
        const int d =
            std::abs(image.palette[static_cast<size_t>(a) * 3 + k] - image.palette[static_cast<size_t>(b) * 3 + k]);
        largest = d > largest ? d : largest;
    }
    return largest;
}
