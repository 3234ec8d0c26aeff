// Per-sample work at interrupt time: two additions per channel to advance
// it, one 8-by-8-bit product for its volume, sums that cannot overflow, and
// one port write per side. Nothing here divides or allocates.
#include "music/mixer.h"

#include "machine/core/ports.h"
#include "machine/pic/pic.h"
#include "machine/pit/pit.h"
#include "machine/runtime/program_state.h"
#include "machine/sound/sound.h"
#include "music/channel_state.h"
#include "music/sequencer.h"

MixerState mixer;
std::array<ChannelState, kChannelCount> channels;
[[maybe_unused]] static const bool mixerKept = RegisterProgramState(mixer);
[[maybe_unused]] static const bool channelsKept = RegisterProgramState(channels);

namespace {

constexpr uint8_t kSilence = 128;

// The DSP has no time limit on its readiness: a port of the form 2x0Ch
// must be a DSP that is there (each poll is still a safe point, so the
// machine's time limit and the window's close can end such a wait).
inline void WaitDspReady(uint16_t port) {
    while (PortIn(port) & kDspBusyBit) {}
}

// Advances the channel by its step and gives its share of the output,
// -32..31. A position near 64 KiB is added in 32 bits so that a large step
// cannot wrap it back into the block.
inline int8_t ChannelContribution(ChannelState& channel) {
    if (!channel.sampleData) return 0;
    // Position and fraction as one 16.8 number, the 8.8 step added at once.
    uint32_t advanced = ((static_cast<uint32_t>(channel.position) << 8) | channel.fraction) + channel.step;
    channel.fraction = static_cast<uint8_t>(advanced);
    uint32_t position = advanced >> 8;
    if (position >= channel.endOffset) {
        if (channel.loopStart == 0) {
            channel.sampleData = nullptr;
            return 0;
        }
        channel.endOffset = channel.loopEnd;
        position = channel.loopStart;
    }
    channel.position = static_cast<uint16_t>(position);
    auto product = static_cast<int16_t>(channel.sampleData[position] * channel.volume);
    return static_cast<int8_t>(product >> 8);
}

inline void SendDirectOutputCommand() {
    if (!IsDspWritePort(mixer.firstPort)) return;
    WaitDspReady(mixer.firstPort);
    PortOut(mixer.firstPort, kDspDirectOutput);
}

inline void WriteFirst(uint8_t value) {
    uint16_t port = mixer.firstPort;
    if (port == kSpeakerPort) {
        PortOut(kPitChannel2Port, mixer.speakerTable[value]);
    } else if (IsDspWritePort(port)) {
        WaitDspReady(port);
        PortOut(port, value);
    } else {
        PortOut(port, value);
    }
}

// The right side knows no Sound Blaster: the direct-output command of each
// interrupt was the first port's.
void WriteSecond(uint8_t value) {
    if (mixer.secondPort == kSpeakerPort) {
        PortOut(kPitChannel2Port, mixer.speakerTable[value]);
    } else {
        PortOut(mixer.secondPort, value);
    }
}

inline void CountTickAndEnd() {
    if (--mixer.tickCountdown == 0) {
        mixer.tickCountdown = mixer.interruptsPerTick;
        SequencerTick();
    }
    PortOut(kPicCommandPort, kPicEndOfInterrupt);
}

}  // namespace

static_assert(kChannelCount == 4, "the handlers mix four channels");

void TimerHandlerMono(Registers&) {
    SendDirectOutputCommand();
    int sum = ChannelContribution(channels[0]) + ChannelContribution(channels[1]) + ChannelContribution(channels[2]) +
              ChannelContribution(channels[3]);
    WriteFirst(static_cast<uint8_t>(sum + kSilence));
    CountTickAndEnd();
}

void TimerHandlerStereo(Registers&) {
    SendDirectOutputCommand();
    int8_t left = ChannelContribution(channels[0]);
    int8_t right = ChannelContribution(channels[1]);
    right = static_cast<int8_t>(right + ChannelContribution(channels[2]));
    left = static_cast<int8_t>(left + ChannelContribution(channels[3]));
    WriteFirst(static_cast<uint8_t>(2 * left + kSilence));
    WriteSecond(static_cast<uint8_t>(2 * right + kSilence));
    CountTickAndEnd();
}

// Pulse lengths from 1 to 63 PIT clocks: flat at both ends, one count per
// value in the middle where most of the music lies.
void BuildSpeakerTable() {
    struct Range {
        uint8_t last;
        uint8_t count;  // 0: the value minus 95
    };
    static constexpr Range kRanges[] = {
        {10, 1},   {19, 2},   {29, 3},   {39, 4},   {49, 5},   {60, 6},   {67, 7},   {79, 8},   {88, 9},
        {93, 10},  {97, 11},  {101, 12}, {104, 13}, {106, 14}, {108, 15}, {110, 16}, {112, 17}, {142, 0},
        {144, 48}, {146, 49}, {148, 50}, {151, 51}, {154, 52}, {157, 53}, {161, 54}, {166, 55}, {174, 56},
        {184, 57}, {194, 58}, {206, 59}, {217, 60}, {228, 61}, {240, 62}, {255, 63},
    };
    int value = 0;
    for (const Range& range : kRanges) {
        for (; value <= range.last; ++value)
            mixer.speakerTable[value] = range.count ? range.count : static_cast<uint8_t>(value - 95);
    }
}
