#pragma once
// IFF ILBM pictures for the intro: 8 bit planes, a colour map of all 256
// entries and a ByteRun1-packed body, chunks in the order FORM ILBM, BMHD,
// CMAP, BODY.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/writers/indexed_image.h"

// The intro reads a picture whole into a block of (file size + 30) bytes
// whose size is a 16-bit number, so a file must stay below this.
constexpr size_t kIlbmSizeLimit = 65536 - 30;

std::vector<uint8_t> EncodeIlbm(const IndexedImage& image);

// The intro does not walk the chunks: it takes the first even offset at
// which each tag's four characters appear. A colour map that happens to
// spell "BODY" would be taken for the body.
enum class IlbmFit {
    Fits,
    TooLarge,      // file size reaches kIlbmSizeLimit
    TagMisplaced,  // a tag's first even-offset match is not its own chunk
};
IlbmFit CheckIlbmForIntro(const std::vector<uint8_t>& file);
