#pragma once
// From a true-colour painting to an indexed picture: choosing a palette and
// mapping every pixel onto it, with an ordered dither where it helps.

#include <vector>

#include "tools/pictures/rgb_canvas.h"
#include "tools/writers/indexed_image.h"

// The 8 x 8 ordered-dither threshold of a pixel, in [0, 1).
float BayerThreshold(int x, int y);

struct PaletteEntry {
    int index;
    Rgb colour;
};

struct QuantizeSettings {
    std::vector<PaletteEntry> fixedEntries;  // kept as given, and used by the mapping
    int freeFirst = 0;                       // entries the palette search may fill
    int freeLast = 255;
    float dither = 0;  // ordered-dither amplitude, in 0-255 units
};

// Median cut over the picture's colours fills the free entries, darkest
// first, so that neighbouring indices hold similar colours.
IndexedImage QuantizeImage(const RgbImage& image, const QuantizeSettings& settings);

// Maps onto palette entries 0 .. palette.size() - 1, chosen beforehand.
IndexedImage MapToPalette(const RgbImage& image, const std::vector<Rgb>& palette, float dither);

void SetPaletteColour(IndexedImage& image, int index, Rgb colour);
Rgb PaletteColour(const IndexedImage& image, int index);
