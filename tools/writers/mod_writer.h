#pragma once
// Four-channel "M.K." music modules with 31 samples, as our player and the
// trackers of the time read them.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

constexpr int kModSampleCount = 31;
constexpr int kModChannelCount = 4;
constexpr int kModRowCount = 64;
constexpr int kModMaxPatterns = 64;  // more would need another signature
constexpr int kModOrderCount = 128;

// Byte offsets of the file's parts (patterns follow at kModPatternOffset).
constexpr int kModTitleOffset = 0;
constexpr int kModSampleHeaderOffset = 20;
constexpr int kModSampleHeaderSize = 30;
constexpr int kModSongLengthOffset = 950;
constexpr int kModRestartOffset = 951;
constexpr int kModOrderOffset = 952;
constexpr int kModSignatureOffset = 1080;
constexpr int kModPatternOffset = 1084;
constexpr int kModPatternSize = kModRowCount * kModChannelCount * 4;

struct ModSample {
    std::string name;          // at most 22 characters are kept
    std::vector<int8_t> data;  // even length below 64 KiB; empty for an unused slot
    uint8_t volume = 64;       // 0..64
    uint32_t loopStart = 0;    // bytes, even
    uint32_t loopLength = 0;   // bytes, even; below 4 means no loop
};

// One channel of one row. period 0: no note; sample 0: no sample named.
struct ModCell {
    uint8_t sample = 0;   // 0..31
    uint16_t period = 0;  // 0..4095
    uint8_t effect = 0;   // 0..15
    uint8_t parameter = 0;
};

struct ModPattern {
    std::array<std::array<ModCell, kModChannelCount>, kModRowCount> rows{};
};

struct ModModule {
    std::string title;                               // at most 20 characters are kept
    std::array<ModSample, kModSampleCount> samples;  // sample 1 first
    std::vector<uint8_t> orders;                     // the song: pattern per position, 1..128
    std::vector<ModPattern> patterns;                // exactly highest order + 1
};

// Periods of the notes C-1 .. B-3 (note 0 .. 35), three octaves of twelve.
constexpr int kModNoteCount = 36;
uint16_t NotePeriod(int note);

// Empty when the module can be written as it is, otherwise what is wrong
// with it (the first problem found).
std::string FindModProblem(const ModModule& module);

// The module file; empty when FindModProblem reports a problem.
std::vector<uint8_t> EncodeMod(const ModModule& module);
