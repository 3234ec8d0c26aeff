// The timer handlers' output: the values the devices are given for the
// channels' sample bytes and volumes, and how a channel moves through its
// sample, loops and ends.
#include "music/mixer.h"

#include <deque>

#include "machine/core/ports.h"
#include "machine/sound/sound.h"
#include "music/channel_state.h"
#include "tests/music/music_fixture.h"

namespace {

class MixerTest : public MusicTest {
  protected:
    void SetUp() override {
        MusicTest::SetUp();
        BuildSpeakerTable();
        mixer.firstPort = kPrinterDataPort1;
        mixer.tickCountdown = UINT16_MAX;  // no sequencer tick in these tests
        mixer.interruptsPerTick = UINT16_MAX;
    }
    // The channel plays `data` from position 0 at one byte per sample.
    void Play(int channel, std::vector<int8_t> data, uint8_t volume, uint16_t loopStart = 0, uint16_t loopEnd = 0) {
        samples.push_back(std::move(data));
        ChannelState& state = channels[channel];
        state.sampleData = samples.back().data();
        state.endOffset = static_cast<uint16_t>(samples.back().size());
        state.loopStart = loopStart;
        state.loopEnd = loopEnd ? loopEnd : state.endOffset;
        state.volume = volume;
        state.step = 0x100;
        state.position = 0;
        state.fraction = 0;
    }
    void Interrupt() {
        Registers regs;
        if (mixer.stereo)
            TimerHandlerStereo(regs);
        else
            TimerHandlerMono(regs);
    }
    uint8_t NextValue(int side = 0) {
        ForgetHeard();
        Interrupt();
        std::vector<uint8_t> values = HeardValues(side);
        return values.size() == 1 ? values[0] : 0xEE;
    }
    std::deque<std::vector<int8_t>> samples;
};

std::vector<int8_t> Constant(int8_t value) { return std::vector<int8_t>(64, value); }

struct MonoCase {
    const char* name;
    std::vector<int8_t> bytes;  // one sounding channel per entry, from channel 1 on
    uint8_t volume;
    uint8_t expected;
};

class MixerMonoTest : public MixerTest, public ::testing::WithParamInterface<MonoCase> {};

TEST_P(MixerMonoTest, SumsTheChannelsIntoOneValue) {
    const MonoCase& c = GetParam();
    for (size_t i = 0; i < c.bytes.size(); ++i) Play(static_cast<int>(i), Constant(c.bytes[i]), c.volume);
    EXPECT_EQ(NextValue(), c.expected);
    EXPECT_EQ(NextValue(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Values, MixerMonoTest,
                         ::testing::Values(MonoCase{"AllSilent", {}, 64, 128}, MonoCase{"OneAt127", {127}, 64, 159},
                                           MonoCase{"OneAtMinus128", {-128}, 64, 96},
                                           MonoCase{"FourAtMinus128", {-128, -128, -128, -128}, 64, 0},
                                           MonoCase{"FourAt127", {127, 127, 127, 127}, 64, 252},
                                           MonoCase{"MinusOneAtVolumeOne", {-1}, 1, 127},
                                           MonoCase{"HalfVolume", {100, -100}, 32, 127}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

struct StereoCase {
    int channel;  // the one sounding, 0-based
    uint8_t left;
    uint8_t right;
};

class MixerStereoTest : public MixerTest, public ::testing::WithParamInterface<StereoCase> {};

TEST_P(MixerStereoTest, ChannelsOneAndFourLeftTwoAndThreeRight) {
    mixer.secondPort = kPrinterDataPort2;
    mixer.stereo = true;
    Play(GetParam().channel, Constant(127), 64);
    ForgetHeard();
    Interrupt();
    ASSERT_EQ(Heard().size(), 2u);
    EXPECT_EQ(Heard()[0].channel, 0);  // the left side is written first
    EXPECT_EQ(Heard()[0].value, GetParam().left);
    EXPECT_EQ(Heard()[1].value, GetParam().right);
}

INSTANTIATE_TEST_SUITE_P(Sides, MixerStereoTest,
                         ::testing::Values(StereoCase{0, 190, 128}, StereoCase{1, 128, 190}, StereoCase{2, 128, 190},
                                           StereoCase{3, 190, 128}));

TEST_F(MixerTest, SpeakerTableSpreadsValuesOverPulseLengths) {
    const std::pair<int, int> kValueCount[] = {{0, 1},    {10, 1},   {11, 2},   {60, 6},   {61, 7},
                                               {112, 17}, {113, 18}, {128, 33}, {142, 47}, {143, 48},
                                               {161, 54}, {162, 55}, {240, 62}, {241, 63}, {255, 63}};
    for (auto [value, count] : kValueCount) EXPECT_EQ(mixer.speakerTable[value], count) << "value " << value;
    for (int value = 1; value < 256; ++value) EXPECT_GE(mixer.speakerTable[value], mixer.speakerTable[value - 1]);
}

TEST_F(MixerTest, SpeakerIsGivenTheTableCount) {
    mixer.firstPort = kSpeakerPort;
    PortOut(0x61, 0x03);  // gate and speaker data on, as StartModule leaves them
    PortOut(0x43, 0x90);  // channel 2: one-byte counts, one pulse each
    EXPECT_EQ(NextValue(), SpeakerLevel(33));
    for (int c = 0; c < 4; ++c) Play(c, Constant(127), 64);
    EXPECT_EQ(NextValue(), SpeakerLevel(63));
}

TEST_F(MixerTest, SampleWithoutLoopFallsSilentWhenItsPositionReachesTheEnd) {
    std::vector<int8_t> data;
    for (int i = 0; i < 10; ++i) data.push_back(static_cast<int8_t>(4 * i));  // contribution i
    Play(0, data, 64);
    for (int i = 1; i < 10; ++i) EXPECT_EQ(NextValue(), 128 + i) << "position " << i;
    EXPECT_EQ(NextValue(), 128);
    EXPECT_EQ(channels[0].sampleData, nullptr);
}

TEST_F(MixerTest, LoopedSamplePlaysWholeThenRepeatsTheLoop) {
    Play(0, std::vector<int8_t>(1000, 1), 64, 400, 600);
    std::vector<uint16_t> positions;
    for (int i = 0; i < 1400; ++i) {
        Interrupt();
        positions.push_back(channels[0].position);
    }
    for (int i = 0; i < 999; ++i) ASSERT_EQ(positions[i], i + 1);
    for (int i = 999; i < 1400; ++i) ASSERT_EQ(positions[i], 400 + (i - 999) % 200) << "interrupt " << i + 1;
}

// Period 428 at 8000 Hz: 267/256 bytes a sample, and the advance comes
// before the read, so the first byte heard is byte 1.
TEST_F(MixerTest, FractionalStepCarriesIntoThePosition) {
    std::vector<int8_t> data(600);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<int8_t>(i % 2 ? 64 : 0);
    Play(0, data, 64);
    channels[0].step = 267;
    EXPECT_EQ(NextValue(), 128 + 16);
    EXPECT_EQ(channels[0].position, 1);
    for (int n = 2; n <= 500; ++n) {
        Interrupt();
        ASSERT_EQ(channels[0].position, 267 * n / 256) << "sample " << n;
        ASSERT_EQ(channels[0].fraction, 267 * n % 256);
    }
}

// A position close to 64 KiB with a large step must not wrap around into
// the block again.
TEST_F(MixerTest, PositionPastTheLastOffsetEndsOrLoopsTheSample) {
    Play(0, std::vector<int8_t>(65534, 5), 64);
    channels[0].position = 65500;
    channels[0].step = 0xFFFF;
    Interrupt();
    EXPECT_EQ(channels[0].sampleData, nullptr);

    Play(1, std::vector<int8_t>(65534, 5), 64, 100, 65534);
    channels[1].position = 65500;
    channels[1].step = 0xFFFF;
    Interrupt();
    EXPECT_EQ(channels[1].position, 100);
}

// The DSP takes each sample as a direct-output command and its byte; any
// other port is given the byte alone.
std::vector<uint8_t> dspWrites;
void RecordDspWrite(uint16_t, uint8_t value) { dspWrites.push_back(value); }
uint8_t DspAlwaysReady(uint16_t) { return 0x00; }

TEST_F(MixerTest, SoundBlasterSamplesArePrecededByTheDirectOutputCommand) {
    dspWrites.clear();
    ClaimPorts(0x22C, 0x22C, DspAlwaysReady, RecordDspWrite);
    mixer.firstPort = 0x22C;
    Play(0, Constant(127), 64);
    for (int i = 0; i < 3; ++i) Interrupt();
    EXPECT_EQ(dspWrites, (std::vector<uint8_t>{0x10, 159, 0x10, 159, 0x10, 159}));

    mixer.firstPort = kPrinterDataPort1;
    ForgetHeard();
    for (int i = 0; i < 3; ++i) Interrupt();
    EXPECT_EQ(HeardValues(), (std::vector<uint8_t>{159, 159, 159}));
    EXPECT_EQ(dspWrites.size(), 6u);
}

}  // namespace
