// The viewer's decoding: the input buffer, the run-length code of one
// plane row, and the writers that put the bytes on the screen of each path.
#include <algorithm>
#include <cstring>

#include "machine/machine.h"
#include "machine/runtime/random.h"
#include "reader/viewers/pcx16_state.h"

namespace {

constexpr uint16_t kSequencerIndex = 0x3C4, kSequencerData = 0x3C5;
constexpr uint8_t kMapMask = 0x02, kAllPlanes = 0x0F;
constexpr uint16_t kMonoSegment = 0xB000;
constexpr int kMonoWidth = 720;
constexpr uint16_t kMonoRowBytes = 90, kMonoBankBytes = 0x2000;
constexpr uint8_t kRunFlag = 0xC0, kRunCount = 0x3F;

int PictureRows() {
    int height = view.header.yMax - view.header.yMin + 1;
    return std::clamp(height, 0, static_cast<int>(view.screenHeight));
}

// The EGA/VGA writers gather a plane row and send the part that lies on
// the screen in one go, as the bytes would have landed one by one.
void FlushScreenRow(uint16_t row) {
    size_t bytes = std::min<size_t>(view.header.bytesPerLine, view.screenBytes);
    CopyToMemory(kGraphicsSegment, static_cast<uint16_t>(row * view.screenBytes), view.screenRow, bytes);
}

void SelectPlane(uint8_t plane) {
    PortOut(kSequencerIndex, kMapMask);
    PortOut(kSequencerData, static_cast<uint8_t>(1u << plane));
}

void DitherPixel(int x, int y, uint8_t colour) {
    auto offset = static_cast<uint16_t>((y >> 2) * kMonoRowBytes + (y & 3) * kMonoBankBytes + (x >> 3));
    auto bit = static_cast<uint8_t>(0x80 >> (x & 7));
    uint32_t r = RandomBelow(view.maxGrey);
    uint8_t old = PeekByte(kMonoSegment, offset);
    PokeByte(kMonoSegment, offset, view.greyLevel[colour] > r ? (old | bit) : (old & ~bit));
}

}  // namespace

uint8_t NextPcxByte() {
    if (view.readPosition > kInputBufferBytes - 1) {
        size_t got = BlockReadSome(view.file, view.inputBuffer, kInputBufferBytes);
        // Past the end of the file the picture reads as zeros, never as
        // what an earlier block left in the buffer.
        std::memset(view.inputBuffer + got, 0, kInputBufferBytes - got);
        view.readPosition = 0;
    }
    return view.inputBuffer[view.readPosition++];
}

// A run that passes the end of the plane row is cut there.
void DecodePcxRow(uint16_t row) {
    uint32_t position = 1;
    uint32_t last = view.header.bytesPerLine;
    while (position <= last) {
        uint8_t b = NextPcxByte();
        int count = 1;
        if (b >= kRunFlag) {
            count = b & kRunCount;
            b = NextPcxByte();
        }
        for (; count > 0 && position <= last; --count, ++position)
            view.byteWriter(static_cast<uint16_t>(position), row, b);
    }
}

void PlanarWriter(uint16_t position, uint16_t, uint8_t value) {
    if (position <= view.screenBytes) view.screenRow[position - 1] = value;
}

void LinearWriter(uint16_t position, uint16_t, uint8_t value) {
    if (position <= view.screenBytes) view.screenRow[position - 1] = value;
}

void DitherWriter(uint16_t position, uint16_t row, uint8_t value) {
    if (position <= kMonoWidth) DitherPixel(position - 1, row, value);
}

void PlaneBitCollector(uint16_t position, uint16_t, uint8_t value) {
    uint8_t* pixels = view.rowPixels + (position - 1) * 8;
    for (int k = 0; k < 8; ++k)
        if (value & (0x80 >> k)) pixels[k] |= static_cast<uint8_t>(1u << view.plane);
}

// Only the pixels the plane rows gave are drawn: a picture narrower than
// the screen leaves the rest of the row dark.
static void DrawRowPixels(uint16_t row) {
    int width = std::min(kMonoWidth, view.header.bytesPerLine * 8);
    for (int x = 0; x < width; ++x) DitherPixel(x, row, view.rowPixels[x]);
    std::memset(view.rowPixels, 0, view.rowPixelBytes);
}

void DrawPicture16() {
    bool mono = view.byteWriter == PlaneBitCollector;
    if (mono) std::memset(view.rowPixels, 0, view.rowPixelBytes);
    int rows = PictureRows();
    for (int row = 0; row < rows; ++row) {
        for (view.plane = 0; view.plane < 4; ++view.plane) {
            if (!mono) SelectPlane(view.plane);
            DecodePcxRow(static_cast<uint16_t>(row));
            if (!mono) FlushScreenRow(static_cast<uint16_t>(row));
        }
        if (mono) DrawRowPixels(static_cast<uint16_t>(row));
    }
    if (mono) return;
    PortOut(kSequencerIndex, kMapMask);
    PortOut(kSequencerData, kAllPlanes);
}

void DrawPicture256() {
    bool linear = view.byteWriter == LinearWriter;
    int rows = PictureRows();
    for (int row = 0; row < rows; ++row) {
        DecodePcxRow(static_cast<uint16_t>(row));
        if (linear) FlushScreenRow(static_cast<uint16_t>(row));
    }
}
