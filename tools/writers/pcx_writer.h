#pragma once
// PCX files as the reader's two picture loaders take them: version 5,
// run-length encoded, every run inside one plane row.

#include <cstdint>
#include <vector>

#include "tools/writers/indexed_image.h"

// 16 colours: 4 planes of 1 bit, palette entries 0-15 in the header.
// hRes and vRes go into the header unchanged; the menu loader reads them
// as the screen mode the picture was made for.
std::vector<uint8_t> EncodePcx16(const IndexedImage& image, uint16_t hRes, uint16_t vRes);

// 256 colours: 1 plane of 8 bits, the 0Ch marker and all 256 palette
// entries after the picture data.
std::vector<uint8_t> EncodePcx256(const IndexedImage& image);
