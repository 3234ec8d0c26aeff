// The BODY: lines of 8 interleaved bit planes, each plane row packed with
// ByteRun1, decoded into colour indices.
#include <cstring>

#include "demo/iff_state.h"

namespace {
constexpr int kPlanes = 8;
constexpr int8_t kNoOperation = -128;

// The next byte of the file image, or false where the file has ended.
bool TakeByte(uint8_t& value) {
    IffState& s = Iff();
    if (s.readPos >= s.fileSize) return false;
    value = s.fileBuffer[s.readPos++];
    return true;
}

// Decodes until at least rowBytes bytes are there; a run that passes the
// row's end is written whole and its surplus dropped.
bool DecodePlaneRow() {
    IffState& s = Iff();
    int produced = 0;
    while (produced < s.rowBytes) {
        uint8_t control;
        if (!TakeByte(control)) return false;
        auto c = static_cast<int8_t>(control);
        if (c >= 0) {
            for (int k = 0; k <= c; ++k)
                if (!TakeByte(s.planeRow[produced++])) return false;
        } else if (c != kNoOperation) {
            uint8_t value;
            if (!TakeByte(value)) return false;
            std::memset(s.planeRow + produced, value, static_cast<size_t>(1 - c));
            produced += 1 - c;
        }
    }
    return true;
}
}  // namespace

// Byte j, bit 7 - m of plane p is bit p of pixel 8j + m.
bool DecodePictureLine() {
    IffState& s = Iff();
    std::memset(s.pictureLine, 0, sizeof s.pictureLine);
    for (int plane = 0; plane < kPlanes; ++plane) {
        if (!DecodePlaneRow()) return false;
        for (int j = 0; j < kPlaneBytes; ++j)
            for (int m = 0; m < 8; ++m)
                if (s.planeRow[j] & (0x80 >> m)) s.pictureLine[8 * j + m] |= static_cast<uint8_t>(1 << plane);
    }
    return true;
}
