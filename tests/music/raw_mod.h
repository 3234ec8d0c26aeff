#pragma once
// Module files byte by byte, for the cases a tracker would never write:
// 15 samples, other signatures, volumes above 64, loops beyond the data,
// files shorter than their header.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct RawSample {
    uint16_t words = 0;  // the header's length
    uint8_t volume = 64;
    uint16_t repeatStart = 0;  // words
    uint16_t repeatLength = 0;
    // Written as 2 * words bytes: taken from here, then zeros. Empty: a
    // pattern that tells samples and offsets apart (RawSampleByte).
    std::vector<int8_t> data = {};
};

using RawPattern = std::array<uint8_t, 1024>;

struct RawCell {
    uint16_t period = 0;
    uint8_t sample = 0;
    uint8_t effect = 0;
    uint8_t parameter = 0;
};

struct RawMod {
    int sampleCount = 31;            // 31 or 15: where the order table and patterns go
    std::string signature = "M.K.";  // at 1080 in a 31-sample file
    std::array<uint8_t, 128> orders{};
    std::vector<RawPattern> patterns;  // written as they are, whatever the orders say
    std::vector<RawSample> samples;    // sample 1 first; the rest have length 0
};

// The byte of sample `number` (1-based) at `offset` when its data is not given.
int8_t RawSampleByte(int number, size_t offset);

void PutCell(RawPattern& pattern, int row, int channel, const RawCell& cell);
std::vector<uint8_t> EncodeRawMod(const RawMod& mod);
