#include "host/live/sound_stream.h"

#include <algorithm>

namespace {

constexpr uint64_t kNsPerSecond = 1'000'000'000;
// Samples further apart than this are no stream to smooth over, but single
// writes (a click, a level change) that stay as they are.
constexpr uint64_t kLongestSamplePeriodNs = 2'000'000;
// The control's period: long enough to hold several of a device's takes.
constexpr int kControlPeriodsPerSecond = 2;
// A proportional-integral control of the queue's level, in seconds of
// sound. While the stream starts it finds the device's pace within a few
// seconds (a clock 0.5 % off costs the queue a few milliseconds); then it
// follows slowly, so that the wander of the level between periods (where
// a take falls between the machine's retraces) moves the pitch by less
// than a tenth of a per cent.
struct Gains {
    double proportional;  // per second
    double integral;      // per second squared
};
constexpr Gains kFinding{0.8, 0.25};
constexpr Gains kFollowing{0.3, 0.05};
constexpr uint64_t kFindingSeconds = 8;
// A right side that has been silent this long no longer counts: both sides
// play the left one again.
constexpr uint64_t kStereoTimeoutNs = 1'000'000'000;

int16_t Signed(uint8_t sample) { return static_cast<int16_t>((sample - 128) * 256); }

bool RightSideActive(const SoundStream& s, uint64_t timeNs) {
    return s.seenSample[1] && timeNs - std::min(timeNs, s.lastSampleNs[1]) < kStereoTimeoutNs;
}

void SetSmoothWidth(SoundStream& s, int width) {
    width = std::clamp(width, 1, kMaxSmoothWidth);
    if (width == s.smoothWidth) return;
    s.smoothWidth = width;
    for (int side = 0; side < 2; ++side) {
        s.sum[side] = 0;
        for (int i = 0; i < width; ++i)
            s.sum[side] += s.history[side][(s.historyAt + kMaxSmoothWidth - 1 - i) % kMaxSmoothWidth];
    }
}

int16_t Smoothed(SoundStream& s, int side, int16_t value) {
    int32_t& sum = s.sum[side];
    sum += value - s.history[side][(s.historyAt + kMaxSmoothWidth - s.smoothWidth) % kMaxSmoothWidth];
    s.history[side][s.historyAt] = value;
    return static_cast<int16_t>(sum / s.smoothWidth);
}

SoundFrame HeldFrame(SoundStream& s, uint64_t timeNs) {
    int16_t left = Signed(s.level[0]);
    int16_t right = RightSideActive(s, timeNs) ? Signed(s.level[1]) : left;
    if (s.smooth) {
        left = Smoothed(s, 0, left);
        right = Smoothed(s, 1, right);
        s.historyAt = (s.historyAt + 1) % kMaxSmoothWidth;
    }
    return MakeFrame(left, right);
}

}  // namespace

SoundMarks DefaultMarks(int rateHz, uint32_t periodFrames) {
    auto ms = [rateHz](uint32_t milliseconds) { return static_cast<uint32_t>(rateHz) * milliseconds / 1000; };
    return {ms(30), ms(5), ms(80), periodFrames};
}

uint32_t StartFrames(const SoundMarks& marks) { return marks.leadFrames + marks.periodFrames; }

namespace {

void SetCorrection(SoundStream& s, int ppm) {
    s.segmentOriginNs = FrameTimeNs(s, s.nextFrame);
    s.segmentFrame = s.nextFrame;
    s.correctionPpm = ppm;
    // Rounded up, so that a frame whose time is a whole nanosecond gets it
    // exactly rather than one before.
    unsigned __int128 perSecond = static_cast<unsigned __int128>(kNsPerSecond) * 1'000'000 << 32;
    uint64_t framesPerMillion = static_cast<uint64_t>(s.rateHz) * static_cast<uint64_t>(1'000'000 + ppm);
    s.nsPerFrameQ32 = static_cast<uint64_t>((perSecond + framesPerMillion - 1) / framesPerMillion);
    s.lowestCorrectionPpm = std::min(s.lowestCorrectionPpm, ppm);
    s.highestCorrectionPpm = std::max(s.highestCorrectionPpm, ppm);
}

void StartControlPeriod(SoundStream& s, const FrameRing& ring) {
    s.periodStartFrame = s.nextFrame;
    s.periodStartTaken = ring.taken.load(std::memory_order_acquire);
    s.periodStartTakes = ring.takes.load(std::memory_order_acquire);
    s.periodStartTakeSum = ring.fillAfterTakeSum.load(std::memory_order_acquire);
    s.periodFillSum = 0;
    s.periodFillCount = 0;
}

// The period's level: after the device's takes where it reports them, else
// as seen here.
uint64_t PeriodLevel(const SoundStream& s, const FrameRing& ring) {
    uint64_t takes = ring.takes.load(std::memory_order_acquire) - s.periodStartTakes;
    uint64_t sum = ring.fillAfterTakeSum.load(std::memory_order_acquire) - s.periodStartTakeSum;
    if (takes > 0) return sum / takes;
    return s.periodFillCount ? s.periodFillSum / s.periodFillCount : 0;
}

void Drop(SoundStream& s, FrameRing& ring, uint64_t frames) {
    RingDropOldest(ring, frames);
    s.framesDropped += frames;
}

// The device's level set at once, and the figures of steady play begun.
void EndStart(SoundStream& s, FrameRing& ring, uint64_t level) {
    if (level > s.marks.leadFrames) Drop(s, ring, level - s.marks.leadFrames);
    s.steady = true;
    s.steadyFromFrame = s.nextFrame;
    s.paddedAtStart = s.framesPadded;
    s.leftOutAtStart = FramesLeftOut(s);
    s.underrunsAtStart = ring.underruns.load(std::memory_order_relaxed);
}

// The pace from the period's level; a surplus too large for it to take out
// soon goes at once.
void Control(SoundStream& s, FrameRing& ring) {
    uint64_t level = PeriodLevel(s, ring);
    if (!s.steady) {
        uint64_t taken = ring.taken.load(std::memory_order_acquire) - s.periodStartTaken;
        if (2 * taken >= s.nextFrame - s.periodStartFrame) EndStart(s, ring, level);
        return;
    }
    if (level > s.marks.highFrames) {
        Drop(s, ring, level - s.marks.leadFrames);
        return;
    }
    s.lowestLevel = s.levelCount ? std::min(s.lowestLevel, level) : level;
    s.levelSum += level;
    ++s.levelCount;
    double rate = s.rateHz;
    double error = (static_cast<double>(level) - s.marks.leadFrames) / rate;
    double seconds = static_cast<double>(s.nextFrame - s.periodStartFrame) / rate;
    bool finding = s.nextFrame - s.steadyFromFrame < kFindingSeconds * static_cast<uint64_t>(s.rateHz);
    Gains gains = finding ? kFinding : kFollowing;
    double limit = kMaxCorrectionPpm / 1e6;
    s.pace = std::clamp(s.pace - gains.integral * error * seconds, -limit, limit);
    double correction = s.pace - gains.proportional * error;
    SetCorrection(s, std::clamp(static_cast<int>(correction * 1e6), -kMaxCorrectionPpm, kMaxCorrectionPpm));
}

}  // namespace

void StartStream(SoundStream& stream, int rateHz, bool smooth, uint32_t periodFrames, uint64_t originNs) {
    stream = SoundStream{};
    stream.rateHz = rateHz;
    stream.smooth = smooth;
    stream.marks = DefaultMarks(rateHz, periodFrames);
    stream.segmentOriginNs = originNs;
    SetCorrection(stream, 0);
    for (int side = 0; side < 2; ++side)
        for (int32_t& h : stream.history[side]) h = 0;
}

uint64_t FrameTimeNs(const SoundStream& stream, uint64_t frame) {
    auto since = static_cast<unsigned __int128>(frame - stream.segmentFrame) * stream.nsPerFrameQ32;
    return stream.segmentOriginNs + static_cast<uint64_t>(since >> 32);
}

void StreamUpTo(SoundStream& stream, FrameRing& ring, uint64_t timeNs) {
    for (;;) {
        uint64_t frameNs = FrameTimeNs(stream, stream.nextFrame);
        if (frameNs >= timeNs) return;
        SoundFrame frame = HeldFrame(stream, frameNs);
        stream.lastFrame = frame;
        ++stream.nextFrame;
        if (RingPush(ring, frame))
            ++stream.framesMade;
        else
            ++stream.framesSkipped;
    }
}

void StreamSample(SoundStream& stream, FrameRing& ring, int channel, uint8_t sample, uint64_t timeNs) {
    int side = channel == 0 ? 0 : 1;
    StreamUpTo(stream, ring, timeNs);
    if (stream.smooth && side == 0 && stream.seenSample[0] && timeNs > stream.lastSampleNs[0]) {
        uint64_t period = timeNs - stream.lastSampleNs[0];
        if (period <= kLongestSamplePeriodNs)
            SetSmoothWidth(stream, static_cast<int>((period * stream.rateHz + kNsPerSecond / 2) / kNsPerSecond));
    }
    stream.level[side] = sample;
    stream.lastSampleNs[side] = timeNs;
    stream.seenSample[side] = true;
}

void KeepLead(SoundStream& stream, FrameRing& ring) {
    size_t fill = RingFill(ring);
    stream.periodFillSum += fill;
    ++stream.periodFillCount;
    // The device found the queue short, or soon will: the machine fell behind.
    uint32_t underruns = ring.underruns.load(std::memory_order_relaxed);
    bool ranShort = underruns != stream.underrunsSeen;
    stream.underrunsSeen = underruns;
    if (fill < stream.marks.lowFrames || ranShort) {
        // A short take emptied the queue: what it holds now came since, and
        // as much again as the rest of a period comes before the next take,
        // so that the lead on top leaves the lead after it. Short of that,
        // the queue is topped up to the lead.
        size_t padding = ranShort ? stream.marks.leadFrames : stream.marks.leadFrames - fill;
        for (size_t i = 0; i < padding; ++i) {
            if (!RingPush(ring, stream.lastFrame)) break;
            ++stream.framesPadded;
        }
        // What the period saw before is no level to steer by.
        StartControlPeriod(stream, ring);
        return;
    }
    if (stream.nextFrame - stream.periodStartFrame < static_cast<uint64_t>(stream.rateHz / kControlPeriodsPerSecond))
        return;
    // A device that took nothing (not started yet, or stalled) tells no level.
    if (ring.taken.load(std::memory_order_acquire) != stream.periodStartTaken) Control(stream, ring);
    StartControlPeriod(stream, ring);
}

uint64_t FramesLeftOut(const SoundStream& stream) { return stream.framesSkipped + stream.framesDropped; }

SteadyFigures SteadyPlay(const SoundStream& stream, const FrameRing& ring) {
    if (!stream.steady) return {0, 0, 0};
    return {ring.underruns.load(std::memory_order_relaxed) - stream.underrunsAtStart,
            stream.framesPadded - stream.paddedAtStart, FramesLeftOut(stream) - stream.leftOutAtStart};
}

namespace {

double MeanMs(const SoundStream& s, uint64_t sum, uint64_t count) {
    return count ? static_cast<double>(sum) / static_cast<double>(count) * 1000.0 / s.rateHz : 0.0;
}

}  // namespace

double MeanLevelMs(const SoundStream& stream) { return MeanMs(stream, stream.levelSum, stream.levelCount); }
double LowestLevelMs(const SoundStream& stream) { return MeanMs(stream, stream.lowestLevel, 1); }
