/*
 * Tests a SoundStream that turns timestamped 8-bit samples into 48 kHz stereo frames in a
 * FrameRing. StreamSample takes a sample with its time in nanoseconds. StreamUpTo renders frames
 * up to a given time, and KeepLead pads or trims the ring against the stream's marks. The
 * fixture's Start must run before anything is played. TakeAll drains everything the ring holds, so
 * each check sees only the frames made since the last drain.
 */
#include "host/live/sound_stream.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr uint64_t kUs = 1000;
// One 8 kHz sample lasts 125 µs, which is six 48 kHz frames (48000 / 8000).
constexpr uint64_t kEightKilohertzNs = 125 * kUs;

struct StreamFixture : testing::Test {
    SoundStream stream;
    FrameRing ring;
    void Start(bool smooth) {
        StartStream(stream, 48000, smooth);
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

// Maps an unsigned 8-bit sample centred on 128 to signed 16 bits: 128 gives 0 and 200 gives 72 *
// 256 = 18432.
int16_t Level(uint8_t sample) { return static_cast<int16_t>((sample - 128) * 256); }

TEST_F(StreamFixture, HoldKeepsEachSampleUntilTheNextOne) {
    Start(false);
    Play({128, 200, 50, 50});
    StreamUpTo(stream, ring, 4 * kEightKilohertzNs);
    std::vector<SoundFrame> frames = TakeAll();
    ASSERT_EQ(frames.size(), 24u);  // six 48 kHz frames per 8 kHz sample
    for (size_t i = 0; i < frames.size(); ++i) {
        // Frames 0–5 come from sample 128 and frames 6–11 from 200. Frames 12–23 come from the two
        // samples of 50.
        int16_t expected = Level(i < 6 ? 128 : i < 12 ? 200 : 50);
        EXPECT_EQ(FrameLeft(frames[i]), expected) << "frame " << i;
        EXPECT_EQ(FrameRight(frames[i]), expected) << "frame " << i;
    }
}

// A sample's level lasts until the next sample's time stamp, however many samples came before. At
// 48 kHz, 1 ms of 255 is 48 frames.
TEST_F(StreamFixture, FramesFollowTheSamplesTimeStampsNotTheirCount) {
    Start(false);
    StreamSample(stream, ring, 0, 255, 0);
    StreamSample(stream, ring, 0, 0, 1'000 * kUs);  // a single write 1 ms later
    std::vector<SoundFrame> frames = TakeAll();
    ASSERT_EQ(frames.size(), 48u);
    EXPECT_EQ(FrameLeft(frames[47]), Level(255));
    // The last sample (0) is only rendered when time is pushed on: 1 ms more gives 48 more frames.
    StreamUpTo(stream, ring, 2'000 * kUs);
    frames = TakeAll();
    ASSERT_EQ(frames.size(), 48u);
    EXPECT_EQ(FrameLeft(frames[0]), Level(0));
}

// Channel 1 is written 1 µs after channel 0 in each period. Frame 10 lies in the second sample,
// where left carries 200 and right 60.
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
    // Frame 30 lies in the last sample's period, after the ramp, so it holds the plain level.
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
    // The one sample rendered six frames, so everything else up to the lead is padding.
    EXPECT_EQ(stream.framesPadded, stream.marks.leadFrames - 6);
}

TEST_F(StreamFixture, AboveTheHighMarkSingleFramesAreLeftOutUntilBackAtTheLead) {
    Start(false);
    // 200 ms at 48 kHz is 0.2 * 48000 = 9600 frames.
    StreamUpTo(stream, ring, 200'000 * kUs);  // 9600 frames, far above 120 ms
    KeepLead(stream, ring);
    StreamUpTo(stream, ring, 400'000 * kUs);  // 9600 more
    // 9600 / 64 = 150 frames are dropped from the second batch.
    EXPECT_EQ(stream.framesSkipped, 9600u / 64) << "one frame in 64 at most: no jump to hear";
    // 19200 frames were rendered in all, less the 150 skipped, leaving 19050.
    EXPECT_EQ(RingFill(ring), 19200u - 9600u / 64);
    // The device takes frames until the queue is below the high mark: the
    // trimming goes on down to the lead, then stops.
    std::vector<SoundFrame> taken(RingFill(ring) - stream.marks.highFrames + 100);
    RingTake(ring, taken.data(), taken.size());
    KeepLead(stream, ring);
    // Trimming is still pending even though the fill is now under the high mark.
    EXPECT_GT(stream.skipFrames, 0u);
    // Drains the ring down to exactly the lead.
    taken.resize(RingFill(ring) - stream.marks.leadFrames);
    RingTake(ring, taken.data(), taken.size());
    KeepLead(stream, ring);
    uint64_t skipped = stream.framesSkipped;
    StreamUpTo(stream, ring, 500'000 * kUs);
    // Once the fill is back at the lead, new frames are no longer skipped.
    EXPECT_EQ(stream.framesSkipped, skipped);
}

// A ring of 8 frames: shortfalls, underrun counting and the full case.
TEST(FrameRing, ShortfallsHoldTheLastFrameAndCountOnlyOnceStarted) {
    FrameRing ring;
    InitRing(ring, 8);
    SoundFrame out[4];
    RingTake(ring, out, 4);
    // The started flag has not been set, so an empty take is not counted.
    EXPECT_EQ(ring.underruns, 0u) << "before the start an empty queue is no underrun";
    ring.started = true;
    RingPush(ring, MakeFrame(100, -100));
    RingTake(ring, out, 4);
    // The one pushed frame comes first, and the rest of the shortfall repeats it.
    EXPECT_EQ(out[0], MakeFrame(100, -100));
    EXPECT_EQ(out[3], MakeFrame(100, -100));
    EXPECT_EQ(ring.underruns, 1u);
    // The take emptied the ring, so eight pushes fill it and a ninth is refused.
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(RingPush(ring, 0));
    EXPECT_FALSE(RingPush(ring, 0)) << "a full ring refuses";
}

}  // namespace
