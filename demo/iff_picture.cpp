// Reading the picture file whole and finding its chunks by their tags.
#include "demo/iff_picture.h"

#include <cstring>

#include "common/cp437.h"
#include "demo/iff_state.h"
#include "machine/machine.h"
#include "machine/runtime/files.h"
#include "machine/runtime/heap.h"
#include "machine/runtime/program_state.h"
#include "machine/runtime/stop.h"
#include "platform/console/console.h"

static IffState state;
[[maybe_unused]] static const bool stateKept = RegisterProgramState(state);
IffState& Iff() { return state; }

namespace {
// The tag search may look up to 3 bytes past the file's end.
constexpr size_t kSpareBytes = 30;
// The block's size is a 16-bit number.
constexpr size_t kLargestFile = 0xFFFF - kSpareBytes;
constexpr int kHeapOverflow = 203;
constexpr int kScreenRows = 200;

// A file the block cannot hold is refused in words before the stop that
// its allocation would have been.
[[noreturn]] void RefuseLargeFile(const std::string& fileName) {
    ConsoleTextMode();
    WriteLine(ToCp437("Bild zu groß: ") + fileName);
    RunErrorStop(kHeapOverflow);
}

void ReadFileImage(const std::string& fileName) {
    DosFile file;
    OpenFile(file, fileName);
    const auto size = static_cast<size_t>(FileSize(file));
    if (size > kLargestFile) RefuseLargeFile(fileName);
    state.bufferBytes = size + kSpareBytes;
    state.fileBuffer = static_cast<uint8_t*>(HeapAllocate(state.bufferBytes));
    std::memset(state.fileBuffer, 0, state.bufferBytes);
    for (int i = 0; i < 256; ++i) SetDacEntry(static_cast<uint8_t>(i), 0, 0, 0);
    state.fileSize = BlockReadSome(file, state.fileBuffer, size);
    CloseFile(file);
}

// Tags are compared at even offsets only, from the file's start, and the
// first match wins wherever it lies.
bool FindChunk(const char (&tag)[5]) {
    state.chunkDataOffset = 0;
    state.readPos = 0;
    while (state.readPos <= state.fileSize) {
        bool match = std::memcmp(state.fileBuffer + state.readPos, tag, 4) == 0;
        state.readPos += 4;
        if (match) {
            state.readPos += 4;  // past the length, which is not used
            state.chunkDataOffset = static_cast<uint16_t>(state.readPos);
            return true;
        }
        state.readPos -= 2;
    }
    return false;
}

// Bytes past the block read as 0.
uint8_t ImageByte(size_t at) { return at < state.bufferBytes ? state.fileBuffer[at] : 0; }

// Always 256 entries, whatever the chunk's length says.
void ReadColourMap(uint16_t offset) {
    state.readPos = offset;
    for (Rgb& colour : state.pictureColours) {
        colour.red = ImageByte(state.readPos++) >> 2;
        colour.green = ImageByte(state.readPos++) >> 2;
        colour.blue = ImageByte(state.readPos++) >> 2;
    }
}

// Picture line k goes to screen row k + 1; lines the data does not reach
// are left black.
void DrawPicture(uint16_t bodyOffset) {
    state.rowBytes = kPlaneBytes;
    state.readPos = bodyOffset;
    bool complete = true;
    for (int y = 1; y < kScreenRows; ++y) {
        if (complete) complete = DecodePictureLine();
        if (!complete) std::memset(state.pictureLine, 0, sizeof state.pictureLine);
        CopyToMemory(kGraphicsSegment, static_cast<uint16_t>(y * kPictureWidth), state.pictureLine, kPictureWidth);
    }
}
}  // namespace

void ShowIffPicture(const std::string& fileName, bool setPalette, bool drawPicture) {
    ReadFileImage(fileName);
    bool found = FindChunk("FORM");
    found = FindChunk("ILBM") && found;
    bool header = FindChunk("BMHD");
    found = header && found;
    if (header) state.compressed = true;  // whatever the header says
    bool colourMap = FindChunk("CMAP");
    const uint16_t cmapOffset = state.chunkDataOffset;
    ReadColourMap(cmapOffset);
    bool body = FindChunk("BODY");
    const uint16_t bodyOffset = state.chunkDataOffset;
    if (found && colourMap && body) {
        if (drawPicture) DrawPicture(bodyOffset);
        if (setPalette)
            for (int i = 0; i < 256; ++i) {
                const Rgb& c = state.pictureColours[i];
                SetDacEntry(static_cast<uint8_t>(i), c.red, c.green, c.blue);
            }
    }
    HeapFree(state.fileBuffer, state.bufferBytes);
    state.fileBuffer = nullptr;
}
