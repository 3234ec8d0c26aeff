#pragma once
// The song at interrupt time: every `speed` ticks one row of the current
// pattern becomes notes, volumes and effects on the channels; the ticks in
// between run the sliding effects; a finished pattern moves the song on
// through the order table.

#include <cstdint>

#include "music/channel_state.h"

struct SequencerState {
    uint8_t speed = 6;           // ticks per row; only effect F changes it
    uint8_t speedCountdown = 6;  // ticks left until the next row
    uint16_t orderPosition = 0;
    const uint8_t* currentPattern = nullptr;
    uint16_t cellOffset = 0;  // of the next cell in currentPattern: 0, 4 ... 1020
};

extern SequencerState sequencer;

// The effects this player knows; the others are read and ignored.
enum Effect : uint8_t {
    kPortamentoUp = 0x1,
    kPortamentoDown = 0x2,
    kVolumeSlide = 0xA,
    kPositionJump = 0xB,
    kSetVolume = 0xC,
    kPatternBreak = 0xD,
    kSetSpeed = 0xF,
};

// Puts the song at its first row: order position 0.
void StartSong();

void SequencerTick();
void ReadRow();
void ReadCell(ChannelState& channel, const uint8_t* cell);
void ApplyTickEffects(ChannelState& channel);

// stepConstant / period, in 16 bits.
uint16_t StepOfPeriod(uint16_t period);
