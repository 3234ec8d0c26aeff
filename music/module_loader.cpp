// Reads a MOD file into one heap block per sample and per pattern, so that
// a playing position is a 16-bit offset into its own block and the next
// pattern is one table look-up away.
#include <algorithm>
#include <cstring>

#include "machine/runtime/files.h"
#include "machine/runtime/heap.h"
#include "machine/runtime/program_state.h"
#include "music/module.h"

ModuleTables loadedModule;
[[maybe_unused]] static const bool loadedModuleKept = RegisterProgramState(loadedModule);

namespace {

constexpr int32_t kSignatureOffset = 1080;
constexpr int32_t kSampleHeaderOffset = 20;
constexpr int32_t kSampleHeaderBytes = 30;
constexpr int32_t kOrderOffset31 = 952;
constexpr int32_t kOrderOffset15 = 472;
constexpr int32_t kPatternStart31 = 1084;
constexpr int32_t kPatternStart15 = 600;

// Sample header fields, as offsets into the 30 bytes.
constexpr int kLengthField = 22;
constexpr int kVolumeField = 25;
constexpr int kRepeatStartField = 26;
constexpr int kRepeatLengthField = 28;

// Room the program keeps free beside the module, beyond the file's size.
constexpr int64_t kFileSizeReserve = 10240;
constexpr uint32_t kEmptySampleWords = 2;  // such short samples are only a click
constexpr uint32_t kShortestLoopEnd = 10;
// Offsets into a sample are 16 bits wide, so a longer sample is cut here.
constexpr uint32_t kLongestSampleBytes = 65534;
// Only 128 pattern slots exist; a larger order entry names slot (entry AND 7Fh).
constexpr uint8_t kPatternNumberMask = 0x7F;

uint16_t BigEndianWord(const uint8_t* bytes) { return static_cast<uint16_t>((bytes[0] << 8) | bytes[1]); }

// Reads are not checked: whatever a short read misses stays zero, which
// reads as silence, empty samples and empty cells.
void ReadAt(DosFile& file, int32_t position, void* block, size_t count) {
    std::memset(block, 0, count);
    SeekFile(file, position);
    IoResult();
    BlockReadSome(file, block, count);
    IoResult();
}

bool HasThirtyOneSamples(DosFile& file) {
    uint8_t signature[2] = {};
    ReadAt(file, kSignatureOffset, signature, sizeof signature);
    return (signature[0] == 'M' && signature[1] == '.') || (signature[0] == 'F' && signature[1] == 'L');
}

// The order table and the number of patterns it names.
void TakeOrderTable(const uint8_t* orders) {
    uint8_t highest = 0;
    for (int i = 0; i < kOrderEntries; ++i) {
        loadedModule.orderTable[i] = orders[i] & kPatternNumberMask;
        highest = std::max(highest, loadedModule.orderTable[i]);
    }
    loadedModule.patternCount = static_cast<uint16_t>(highest + 1);
}

void SetLoop(SampleInfo& sample, const uint8_t* header, uint32_t size) {
    uint32_t loopStart = 2u * BigEndianWord(header + kRepeatStartField);
    uint32_t loopEnd = std::min(loopStart + 2u * BigEndianWord(header + kRepeatLengthField), size);
    // A loop that would begin outside the data is no loop: the mixer would
    // jump to a position beyond the block.
    if (loopEnd < kShortestLoopEnd || loopStart >= size) {
        loopStart = 0;
        loopEnd = size;
    } else if (loopStart == 0) {
        loopStart = 1;  // 0 means "no loop"
    }
    sample.loopStart = static_cast<uint16_t>(loopStart);
    sample.loopEnd = static_cast<uint16_t>(loopEnd);
}

// False when the heap cannot hold the sample.
bool LoadSample(DosFile& file, int index, int32_t& dataPosition) {
    const uint8_t* header = loadedModule.headerBlock + kSampleHeaderOffset + kSampleHeaderBytes * index;
    uint32_t words = BigEndianWord(header + kLengthField);
    uint32_t bytes = 2 * words;
    SampleInfo& sample = loadedModule.sampleTable[index];
    if (words <= kEmptySampleWords) {
        dataPosition += static_cast<int32_t>(bytes);
        return true;
    }
    uint32_t size = std::min(bytes, kLongestSampleBytes);
    if (size >= HeapLargestFreeBlock()) return false;
    sample.data = static_cast<int8_t*>(HeapAllocate(size));
    sample.endOffset = static_cast<uint16_t>(size);
    ReadAt(file, dataPosition, sample.data, size);
    dataPosition += static_cast<int32_t>(bytes);  // a cut sample's rest is skipped
    sample.volume = std::min<uint16_t>(header[kVolumeField], kMaxVolume);
    SetLoop(sample, header, size);
    return true;
}

bool LoadPatterns(DosFile& file, int32_t patternStart) {
    for (int p = 0; p < loadedModule.patternCount; ++p) {
        if (HeapLargestFreeBlock() <= static_cast<size_t>(kPatternBytes)) return false;
        loadedModule.patternBlocks[p] = static_cast<uint8_t*>(HeapAllocate(kPatternBytes));
        ReadAt(file, patternStart + kPatternBytes * p, loadedModule.patternBlocks[p], kPatternBytes);
    }
    return true;
}

uint8_t ReadModule(DosFile& file) {
    for (SampleInfo& sample : loadedModule.sampleTable) sample = SampleInfo{};
    for (uint8_t*& block : loadedModule.patternBlocks) block = nullptr;
    int64_t fileSize = FileSize(file);
    IoResult();
    if (fileSize + kFileSizeReserve > static_cast<int64_t>(HeapLargestFreeBlock())) return kNoMemory;
    bool thirtyOne = HasThirtyOneSamples(file);
    loadedModule.sampleCount = thirtyOne ? 31 : 15;
    ReadAt(file, 0, loadedModule.headerBlock, kHeaderBlockBytes);
    TakeOrderTable(loadedModule.headerBlock + (thirtyOne ? kOrderOffset31 : kOrderOffset15));
    int32_t patternStart = thirtyOne ? kPatternStart31 : kPatternStart15;
    int32_t dataPosition = patternStart + kPatternBytes * loadedModule.patternCount;
    for (int k = 0; k < loadedModule.sampleCount; ++k)
        if (!LoadSample(file, k, dataPosition)) return kNoMemory;
    return LoadPatterns(file, patternStart) ? kLoaded : kNoMemory;
}

}  // namespace

uint8_t LoadModule(const std::string& fileName) {
    // Not even the header fits: the same answer as for any other shortage,
    // rather than a heap-overflow stop.
    if (HeapLargestFreeBlock() < static_cast<size_t>(kHeaderBlockBytes)) return kNoMemory;
    loadedModule.headerBlock = static_cast<uint8_t*>(HeapAllocate(kHeaderBlockBytes));
    DosFile file;
    if (!TryOpenFile(file, fileName)) {
        FreeModule();
        return kCannotOpen;
    }
    bool checks = IoChecksOn();
    SetIoChecks(false);
    uint8_t result = ReadModule(file);
    CloseFile(file);
    IoResult();
    SetIoChecks(checks);
    if (result != kLoaded) FreeModule();
    return result;
}

void FreeModule() {
    for (int p = kPatternSlots - 1; p >= 0; --p) {
        if (!loadedModule.patternBlocks[p]) continue;
        HeapFree(loadedModule.patternBlocks[p], kPatternBytes);
        loadedModule.patternBlocks[p] = nullptr;
    }
    for (int k = kSampleSlots - 1; k >= 0; --k) {
        SampleInfo& sample = loadedModule.sampleTable[k];
        if (!sample.data) continue;
        HeapFree(sample.data, sample.endOffset);
        sample.data = nullptr;
    }
    if (loadedModule.headerBlock) {
        HeapFree(loadedModule.headerBlock, kHeaderBlockBytes);
        loadedModule.headerBlock = nullptr;
    }
}
