#pragma once
// Reads a module file back the way our player's loader and sequencer read
// it, written apart from the writer so the tests check the bytes.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/writers/mod_writer.h"

struct ModFileSample {
    std::string name;
    int lengthBytes = 0;
    int finetune = 0;
    int volume = 0;
    int repeatStartBytes = 0;
    int repeatLengthBytes = 0;
    size_t dataOffset = 0;
};

struct ModFile {
    std::string error;  // empty when the file could be read
    int songLength = 0;
    std::array<uint8_t, 128> orders{};
    int patternCount = 0;
    std::array<ModFileSample, 31> samples;
    size_t expectedSize = 0;  // header, patterns and sample data
    std::vector<uint8_t> bytes;
};

ModFile ReadModFile(const std::vector<uint8_t>& bytes);

ModCell CellOf(const ModFile& file, int pattern, int row, int channel);

// The path of the sequencer from position 0 until the song jumps back to
// position 0 (or something goes wrong).
struct SongWalk {
    std::string error;           // empty when the song came back to its start
    std::vector<int> positions;  // in the order played
    long ticks = 0;              // from the first row to the jump back
};
SongWalk WalkSong(const ModFile& file);

// Ticks a second of our player at its rate of 8000 Hz (PIT divisor 149,
// 160 interrupts a tick).
constexpr double kTicksPerSecond = 1193180.0 / 149.0 / 160.0;
