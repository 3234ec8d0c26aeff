#include "host/live/sound_stream.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr uint64_t kUs = 1000;
constexpr uint64_t kEightKilohertzNs = 125 * kUs;

struct StreamFixture : testing::Test {
    SoundStream stream;
    FrameRing ring;
    void Start(bool smooth) {
        StartStream(stream, 48000, smooth, 1024);
        InitRing(ring, 48000);
    }
    std::vector<SoundFrame> TakeAll() {
        std::vector<SoundFrame> frames(RingFill(ring));
        if (!frames.empty()) RingTake(ring, frames.data(), frames.size());
        return frames;
    }
    // An 8 kHz stream of samples on channel 0.
    void Play(const std::vector<uint8_t>& samples, int channel = 0, uint64_t startNs = 0) {
        for (size_t i = 0; i < samples.size(); ++i)
            StreamSample(stream, ring, channel, samples[i], startNs + i * kEightKilohertzNs);
    }
};

int16_t Level(uint8_t sample) { return static_cast<int16_t>((sample - 128) * 256); }

TEST_F(StreamFixture, HoldKeepsEachSampleUntilTheNextOne) {
    Start(false);
    Play({128, 200, 50, 50});
    StreamUpTo(stream, ring, 4 * kEightKilohertzNs);
    std::vector<SoundFrame> frames = TakeAll();
    ASSERT_EQ(frames.size(), 24u);  // six 48 kHz frames per 8 kHz sample
    for (size_t i = 0; i < frames.size(); ++i) {
        int16_t expected = Level(i < 6 ? 128 : i < 12 ? 200 : 50);
        EXPECT_EQ(FrameLeft(frames[i]), expected) << "frame " << i;
        EXPECT_EQ(FrameRight(frames[i]), expected) << "frame " << i;
    }
}

TEST_F(StreamFixture, FramesFollowTheSamplesTimeStampsNotTheirCount) {
    Start(false);
    StreamSample(stream, ring, 0, 255, 0);
    StreamSample(stream, ring, 0, 0, 1'000 * kUs);  // a single write 1 ms later
    std::vector<SoundFrame> frames = TakeAll();
    ASSERT_EQ(frames.size(), 48u);
    EXPECT_EQ(FrameLeft(frames[47]), Level(255));
    StreamUpTo(stream, ring, 2'000 * kUs);
    frames = TakeAll();
    ASSERT_EQ(frames.size(), 48u);
    EXPECT_EQ(FrameLeft(frames[0]), Level(0));
}

TEST_F(StreamFixture, ASecondDeviceBesideTheFirstIsTheRightSide) {
    Start(false);
    for (int i = 0; i < 4; ++i) {
        StreamSample(stream, ring, 0, 200, i * kEightKilohertzNs);
        StreamSample(stream, ring, 1, 60, i * kEightKilohertzNs + kUs);
    }
    StreamUpTo(stream, ring, 4 * kEightKilohertzNs);
    std::vector<SoundFrame> frames = TakeAll();
    ASSERT_EQ(frames.size(), 24u);
    EXPECT_EQ(FrameLeft(frames[10]), Level(200));
    EXPECT_EQ(FrameRight(frames[10]), Level(60));
}

TEST_F(StreamFixture, SmoothingDrawsAStraightLineBetweenSamples) {
    Start(true);
    Play({128, 128, 128, 188, 188, 188});
    StreamUpTo(stream, ring, 6 * kEightKilohertzNs);
    std::vector<SoundFrame> frames = TakeAll();
    ASSERT_EQ(frames.size(), 36u);
    // The step from 128 to 188 at frame 18 becomes a ramp over one sample
    // period (six frames), each frame a sixth of the way further.
    EXPECT_EQ(FrameLeft(frames[17]), Level(128));
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(FrameLeft(frames[18 + i]), (i + 1) * Level(188) / 6, 1) << "frame " << 18 + i;
    EXPECT_EQ(FrameLeft(frames[30]), Level(188));
}

TEST_F(StreamFixture, BelowTheLowMarkTheQueueIsToppedUpToTheLead) {
    Start(false);
    Play({200});
    StreamUpTo(stream, ring, kEightKilohertzNs);
    KeepLead(stream, ring);
    EXPECT_EQ(RingFill(ring), stream.marks.leadFrames);
    std::vector<SoundFrame> frames = TakeAll();
    EXPECT_EQ(FrameLeft(frames.back()), Level(200)) << "padding holds the level: no click";
    EXPECT_EQ(stream.framesPadded, stream.marks.leadFrames - 6);
}

// The window's machine and an audio device, both in machine time: the
// machine makes frames at each retrace (70 Hz, some late by a few
// milliseconds), the device takes a period of frames by its own clock.
struct ModelledDevice {
    uint32_t periodFrames;
    double clockOffset;             // the device's clock against the machine's
    uint64_t stallNs = 0;           // the device takes nothing for a while ...
    uint64_t stallAtNs = 0;         // ... from here on (0: from its second take on)
    uint64_t machineStallAtNs = 0;  // the machine's thread stops for a while ...
    uint64_t machineStallNs = 0;    // ... and drops the time it missed
};

struct DeviceRun {
    SoundStream stream;
    FrameRing ring;
};

void Play(DeviceRun& run, const ModelledDevice& device, uint64_t seconds) {
    constexpr uint64_t kRetraceNs = 14'286'000;
    StartStream(run.stream, 48000, false, device.periodFrames);
    InitRing(run.ring, 48000);
    for (uint32_t i = 0; i < StartFrames(run.stream.marks); ++i) RingPush(run.ring, 0);
    run.ring.started = true;
    std::vector<SoundFrame> taken(device.periodFrames);
    double takeNs = device.periodFrames * 1e9 / (48000 * (1 + device.clockOffset));
    double nextTakeNs = 0;
    uint64_t takes = 0;
    bool stalled = false;
    uint64_t lag = 0;  // wall time the machine has lost: the device is this much ahead
    uint32_t jitter = 1;
    for (uint64_t tick = 0; tick * kRetraceNs < seconds * 1'000'000'000; ++tick) {
        jitter = jitter * 1103515245 + 12345;
        uint64_t machineNs = tick * kRetraceNs + (jitter >> 16) % 4'000'000;
        if (device.machineStallNs && machineNs >= device.machineStallAtNs && lag == 0) lag = device.machineStallNs;
        while (nextTakeNs <= static_cast<double>(machineNs + lag)) {
            RingTake(run.ring, taken.data(), taken.size());
            nextTakeNs += takeNs;
            bool stallNow = device.stallAtNs ? nextTakeNs >= static_cast<double>(device.stallAtNs) : takes == 0;
            if (device.stallNs && stallNow && !stalled) {
                nextTakeNs += static_cast<double>(device.stallNs);
                stalled = true;
            }
            ++takes;
        }
        StreamSample(run.stream, run.ring, 0, static_cast<uint8_t>(128 + tick % 64), machineNs);
        KeepLead(run.stream, run.ring);
    }
}

struct SteadyCase {
    uint32_t periodFrames;
    double clockOffset;
};

class SteadyPlayTest : public testing::TestWithParam<SteadyCase> {};

TEST_P(SteadyPlayTest, FollowsTheDevicesClockWithNothingLeftOutOrPadded) {
    DeviceRun run;
    Play(run, {GetParam().periodFrames, GetParam().clockOffset}, 120);
    ASSERT_TRUE(run.stream.steady);
    SteadyFigures steady = SteadyPlay(run.stream, run.ring);
    EXPECT_EQ(steady.underruns, 0u);
    EXPECT_EQ(steady.framesPadded, 0u);
    EXPECT_EQ(steady.framesLeftOut, 0u);
    EXPECT_EQ(run.stream.framesPadded, 0u) << "nor at the start";
    EXPECT_LT(FramesLeftOut(run.stream), 2 * 686u) << "at the start, no more than the machine's first stretches";
    // The pace ends where the device's clock is, the queue at its lead.
    EXPECT_NEAR(run.stream.correctionPpm, GetParam().clockOffset * 1e6, 1000);
    EXPECT_NEAR(MeanLevelMs(run.stream), 30.0, 2.0);
    EXPECT_GT(LowestLevelMs(run.stream), 15.0);
}

INSTANTIATE_TEST_SUITE_P(Devices, SteadyPlayTest,
                         testing::Values(SteadyCase{1024, 0.005}, SteadyCase{1024, -0.005}, SteadyCase{4096, 0.005},
                                         SteadyCase{4096, -0.005}, SteadyCase{1024, 0}));

TEST(SoundControl, ADeviceSlowToStartLeavesItsSurplusOutAtOnceAtTheStart) {
    DeviceRun run;
    ModelledDevice device{1024, 0.002};
    device.stallNs = 700'000'000;  // an audio server waking its sink
    Play(run, device, 30);
    EXPECT_GT(FramesLeftOut(run.stream), 600u * 48) << "the 700 ms the device did not take";
    SteadyFigures steady = SteadyPlay(run.stream, run.ring);
    EXPECT_EQ(steady.underruns + steady.framesPadded + steady.framesLeftOut, 0u);
    EXPECT_NEAR(MeanLevelMs(run.stream), 30.0, 3.0) << "no lag behind the picture";
}

// An audio server that loses time (a client late once) leaves the queue
// that much fuller for good: the pace takes a small surplus out, a large
// one goes at once; neither gaps.
struct LostTimeCase {
    uint64_t lostMs;
    bool leftOut;
};

class LostTimeTest : public testing::TestWithParam<LostTimeCase> {};

TEST_P(LostTimeTest, TheSurplusGoesAndTheQueueIsBackAtItsLead) {
    DeviceRun run;
    ModelledDevice device{1024, 0.003};
    device.stallAtNs = 20'000'000'000;
    device.stallNs = GetParam().lostMs * 1'000'000;
    Play(run, device, 60);
    SteadyFigures steady = SteadyPlay(run.stream, run.ring);
    EXPECT_EQ(steady.underruns, 0u);
    EXPECT_EQ(steady.framesPadded, 0u);
    if (GetParam().leftOut)
        EXPECT_NEAR(static_cast<double>(steady.framesLeftOut), GetParam().lostMs * 48.0, 20 * 48.0);
    else
        EXPECT_EQ(steady.framesLeftOut, 0u);
    EXPECT_NEAR(run.stream.correctionPpm, 3000, 1000) << "the clocks as they were before";
}

INSTANTIATE_TEST_SUITE_P(Stalls, LostTimeTest, testing::Values(LostTimeCase{40, false}, LostTimeCase{120, true}));

TEST(SoundControl, AMachineThatFellBehindIsToppedUpOnceAndPlaysOn) {
    DeviceRun run;
    ModelledDevice device{1024, 0};
    device.machineStallAtNs = 10'000'000'000;
    device.machineStallNs = 80'000'000;
    Play(run, device, 30);
    SteadyFigures steady = SteadyPlay(run.stream, run.ring);
    // The takes that fell into the stall found the queue short; none after.
    EXPECT_GE(steady.underruns, 1u);
    EXPECT_LE(steady.underruns, 80u * 48 / 1024 + 1);
    EXPECT_GT(steady.framesPadded, 0u);
    EXPECT_LT(steady.framesPadded, 2u * StartFrames(run.stream.marks));
    EXPECT_EQ(steady.framesLeftOut, 0u) << "the padding is taken out by the pace, not by leaving frames out";
}

TEST(SoundControl, TheDevicesRingDropsTheOldestFramesItIsToldTo) {
    FrameRing ring;
    InitRing(ring, 16);
    for (int i = 0; i < 10; ++i) RingPush(ring, static_cast<SoundFrame>(i));
    RingDropOldest(ring, 6);
    SoundFrame out[2];
    RingTake(ring, out, 2);
    EXPECT_EQ(out[0], 6u);
    EXPECT_EQ(out[1], 7u);
    RingDropOldest(ring, 50);  // no further than what is there
    RingTake(ring, out, 1);
    EXPECT_EQ(RingFill(ring), 0u);
}

TEST(FrameRing, ShortfallsHoldTheLastFrameAndCountOnlyOnceStarted) {
    FrameRing ring;
    InitRing(ring, 8);
    SoundFrame out[4];
    RingTake(ring, out, 4);
    EXPECT_EQ(ring.underruns, 0u) << "before the start an empty queue is no underrun";
    ring.started = true;
    RingPush(ring, MakeFrame(100, -100));
    RingTake(ring, out, 4);
    EXPECT_EQ(out[0], MakeFrame(100, -100));
    EXPECT_EQ(out[3], MakeFrame(100, -100));
    EXPECT_EQ(ring.underruns, 1u);
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(RingPush(ring, 0));
    EXPECT_FALSE(RingPush(ring, 0)) << "a full ring refuses";
}

}  // namespace
