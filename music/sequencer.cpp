// Rows, cells and the song's way through the order table.
#include "music/sequencer.h"

#include <algorithm>

#include "machine/runtime/program_state.h"
#include "music/mixer.h"
#include "music/module.h"

SequencerState sequencer;
[[maybe_unused]] static const bool sequencerKept = RegisterProgramState(sequencer);

namespace {

constexpr int kCellBytes = 4;

// Positions past the table's end, by a B jump of 128 or more or by playing
// on after position 127, start the song again rather than read beyond it.
void GoToPosition(uint16_t position) {
    if (position >= kOrderEntries) position = 0;
    sequencer.orderPosition = position;
    sequencer.currentPattern = loadedModule.patternBlocks[loadedModule.orderTable[position]];
    sequencer.cellOffset = 0;
}

// A note: the period sets the step; the sample (named now or before)
// starts from its beginning.
void StartNote(ChannelState& channel, uint16_t period, uint8_t sampleNumber) {
    channel.period = period;
    channel.step = StepOfPeriod(period);
    channel.fraction = 0;
    if (sampleNumber != 0) {
        channel.sampleNumber = sampleNumber;
        channel.volume = channel.savedVolume = static_cast<uint8_t>(loadedModule.sampleTable[sampleNumber - 1].volume);
    }
    if (channel.sampleNumber == 0) return;
    const SampleInfo& sample = loadedModule.sampleTable[channel.sampleNumber - 1];
    channel.endOffset = sample.endOffset;
    channel.loopStart = sample.loopStart;
    channel.loopEnd = sample.loopEnd;
    channel.sampleData = sample.data;
    channel.position = 0;
}

void ApplyRowEffect(ChannelState& channel) {
    switch (channel.effect) {
        case kSetVolume: channel.volume = channel.savedVolume = std::min<uint8_t>(channel.parameter, kMaxVolume); break;
        case kSetSpeed:
            // Ticks per row, every value: never taken as a tempo.
            if (channel.parameter != 0) sequencer.speed = sequencer.speedCountdown = channel.parameter;
            break;
        default: break;  // D and B end the pattern in ReadRow
    }
}

}  // namespace

uint16_t StepOfPeriod(uint16_t period) {
    // A quotient wider than 16 bits (a period of 1 or 2, or 0 after a
    // slide) would be a divide fault on the original processor; the
    // fastest step stands in for it.
    if (period == 0) return UINT16_MAX;
    uint32_t step = mixer.stepConstant / period;
    return static_cast<uint16_t>(std::min<uint32_t>(step, UINT16_MAX));
}

void StartSong() { GoToPosition(0); }

void SequencerTick() {
    if (--sequencer.speedCountdown != 0) {
        for (ChannelState& channel : channels) ApplyTickEffects(channel);
        return;
    }
    sequencer.speedCountdown = sequencer.speed;
    ReadRow();
}

void ReadRow() {
    for (ChannelState& channel : channels) {
        ReadCell(channel, sequencer.currentPattern + sequencer.cellOffset);
        sequencer.cellOffset = static_cast<uint16_t>(sequencer.cellOffset + kCellBytes);
        bool jump = channel.effect == kPositionJump;
        if (jump || channel.effect == kPatternBreak || sequencer.cellOffset >= kPatternBytes) {
            GoToPosition(jump ? channel.parameter : sequencer.orderPosition + 1);
            return;  // the rest of the row is not read
        }
    }
}

void ReadCell(ChannelState& channel, const uint8_t* cell) {
    uint16_t period = static_cast<uint16_t>(((cell[0] & 0x0F) << 8) | cell[1]);
    uint8_t sampleNumber = static_cast<uint8_t>((cell[0] & 0x10) | (cell[2] >> 4));
    if (period != 0) {
        StartNote(channel, period, sampleNumber);
    } else if (sampleNumber != 0) {
        // The sound goes on; the new sample sounds from the next note.
        channel.sampleNumber = sampleNumber;
        channel.volume = channel.savedVolume;
    }
    channel.effect = cell[2] & 0x0F;
    channel.parameter = cell[3];
    ApplyRowEffect(channel);
}
