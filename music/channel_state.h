#pragma once
// The playing state of the four channels: the mixer advances them sample
// by sample, the sequencer sets them on notes and effects.

#include <array>
#include <cstdint>

constexpr int kChannelCount = 4;

struct ChannelState {
    uint8_t sampleNumber = 0;  // 1..31; 0 = none yet
    uint8_t volume = 0;        // 0..64
    uint16_t step = 0;         // 8.8 fixed point: sample bytes per output sample
    uint8_t fraction = 0;      // fractional part of the position
    uint16_t position = 0;     // offset of the current byte in sampleData
    uint16_t loopEnd = 0;
    uint16_t loopStart = 0;              // 0 = the sample has no loop
    uint16_t endOffset = 0;              // reaching it, the channel loops or falls silent
    const int8_t* sampleData = nullptr;  // null = silent
    // The sequencer's own:
    uint8_t effect = 0;  // of the channel's last cell, 0..15
    uint8_t parameter = 0;
    uint16_t period = 0;
    uint8_t savedVolume = 0;  // restored by a cell with a sample and no note
};

extern std::array<ChannelState, kChannelCount> channels;
