// Rectangular blocks of the screen kept in heap buffers, in ten slots.
#include <cstring>

#include "demo/screen.h"
#include "demo/screen_state.h"
#include "machine/machine.h"
#include "machine/runtime/heap.h"

namespace {
constexpr size_t kHeaderBytes = 4;  // width and height, 16 bits each
constexpr uint16_t kPlaceholderWidth = 31, kPlaceholderHeight = 4;

// Whole 128-byte units, so that a block's size follows from its own header
// when it is released.
size_t BlockBufferBytes(size_t width, size_t height) { return ((width * height + 4) / 128 + 1) * 128; }

uint16_t HeaderWord(const uint8_t* block, size_t at) { return static_cast<uint16_t>(block[at] | (block[at + 1] << 8)); }

uint8_t* NewBlock(uint16_t width, uint16_t height) {
    size_t bytes = BlockBufferBytes(width, height);
    auto* block = static_cast<uint8_t*>(HeapAllocate(bytes));
    std::memset(block, 0, bytes);
    block[0] = static_cast<uint8_t>(width);
    block[1] = static_cast<uint8_t>(width >> 8);
    block[2] = static_cast<uint8_t>(height);
    block[3] = static_cast<uint8_t>(height >> 8);
    return block;
}

void ReleaseBlock(uint8_t* block) {
    if (block) HeapFree(block, BlockBufferBytes(HeaderWord(block, 0), HeaderWord(block, 2)));
}

// A row's start in the video window; rows run on in 16 bits like every offset.
uint16_t RowOffset(int16_t x, int16_t y, int row) {
    uint16_t rowLength = static_cast<uint16_t>(Screen().screenMaxX + 1);
    return static_cast<uint16_t>(rowLength * static_cast<uint16_t>(y + row) + static_cast<uint16_t>(x));
}
}  // namespace

void SetupBlockSlots() {
    for (int slot = 1; slot <= kBlockSlots; ++slot)
        Screen().blockSlots[slot] = NewBlock(kPlaceholderWidth, kPlaceholderHeight);
}

void GrabBlock(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int slot) {
    uint8_t*& block = Screen().blockSlots[slot];
    ReleaseBlock(block);
    block = nullptr;
    const auto width = static_cast<uint16_t>(x2 - x1 + 1);
    const auto height = static_cast<uint16_t>(y2 - y1 + 1);
    block = NewBlock(width, height);
    for (int r = 0; r < height; ++r)
        CopyFromMemory(block + kHeaderBytes + static_cast<size_t>(r) * width, kGraphicsSegment, RowOffset(x1, y1, r),
                       width);
}

void PutBlock(int16_t x, int16_t y, int slot) {
    const uint8_t* block = Screen().blockSlots[slot];
    const uint16_t width = HeaderWord(block, 0);
    const uint16_t height = HeaderWord(block, 2);
    for (int r = 0; r < height; ++r)
        CopyToMemory(kGraphicsSegment, RowOffset(x, y, r), block + kHeaderBytes + static_cast<size_t>(r) * width,
                     width);
}
