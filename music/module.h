#pragma once
// A MOD module in memory: the tables the mixer and the sequencer read at
// interrupt time, each block taken from the program's heap. The player
// holds one module at a time.

#include <cstdint>
#include <string>

constexpr int kSampleSlots = 31;
constexpr int kOrderEntries = 128;
constexpr int kPatternSlots = 128;
constexpr int kPatternBytes = 1024;  // 64 rows of 4 cells of 4 bytes
constexpr int kHeaderBlockBytes = 4096;
constexpr uint8_t kMaxVolume = 64;

struct SampleInfo {
    uint16_t endOffset = 0;  // the sample's length in bytes, and its block's size
    uint16_t volume = 0;     // 0..64
    uint16_t loopStart = 0;  // 0: no loop (a loop from byte 0 is kept as 1)
    uint16_t loopEnd = 0;    // first byte after the loop; endOffset without a loop
    int8_t* data = nullptr;  // null for an empty sample
};

struct ModuleTables {
    uint8_t* headerBlock = nullptr;  // the file's first 4096 bytes
    uint8_t sampleCount = 0;         // 15 or 31
    uint16_t patternCount = 0;
    uint8_t orderTable[kOrderEntries] = {};
    uint8_t* patternBlocks[kPatternSlots] = {};
    SampleInfo sampleTable[kSampleSlots];  // sample number k at index k - 1
};

extern ModuleTables loadedModule;

enum LoadResult : uint8_t { kLoaded = 0, kCannotOpen = 1, kNoMemory = 2 };

// Reads the named file (a bare DOS name) into `loadedModule`. After a failure
// nothing of it stays allocated. Only the open is checked; reads that come
// up short leave zeros.
uint8_t LoadModule(const std::string& fileName);
// Gives back every block, in the reverse of the order they were taken.
void FreeModule();
