#include "host/live/sound_stream.h"

#include <algorithm>

namespace {

constexpr uint64_t kNsPerSecond = 1'000'000'000;
// Samples further apart than this are no stream to smooth over, but single
// writes (a click, a level change) that stay as they are.
constexpr uint64_t kLongestSamplePeriodNs = 2'000'000;
constexpr uint64_t kSkipSpacing = 64;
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

SoundMarks DefaultMarks(int rateHz) {
    auto ms = [rateHz](uint32_t milliseconds) { return static_cast<uint32_t>(rateHz) * milliseconds / 1000; };
    return {ms(50), ms(20), ms(120)};
}

void StartStream(SoundStream& stream, int rateHz, bool smooth, uint64_t originNs) {
    stream = SoundStream{};
    stream.originNs = originNs;
    stream.rateHz = rateHz;
    stream.smooth = smooth;
    stream.marks = DefaultMarks(rateHz);
    for (int side = 0; side < 2; ++side)
        for (int32_t& h : stream.history[side]) h = 0;
}

uint64_t FrameTimeNs(const SoundStream& stream, uint64_t frame) {
    return stream.originNs +
           static_cast<uint64_t>(static_cast<unsigned __int128>(frame) * kNsPerSecond / stream.rateHz);
}

void StreamUpTo(SoundStream& stream, FrameRing& ring, uint64_t timeNs) {
    for (;;) {
        uint64_t frameNs = FrameTimeNs(stream, stream.nextFrame);
        if (frameNs >= timeNs) return;
        SoundFrame frame = HeldFrame(stream, frameNs);
        stream.lastFrame = frame;
        ++stream.nextFrame;
        // One frame in kSkipSpacing at most: a clock drift is taken out
        // unheard instead of as a jump.
        if (stream.skipFrames > 0 && stream.nextFrame % kSkipSpacing == 0) {
            --stream.skipFrames;
            ++stream.framesSkipped;
        } else if (RingPush(ring, frame)) {
            ++stream.framesMade;
        } else {
            ++stream.framesSkipped;
        }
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
    if (fill > stream.marks.highFrames) stream.trimming = true;
    if (fill <= stream.marks.leadFrames) stream.trimming = false;
    stream.skipFrames = stream.trimming ? fill - stream.marks.leadFrames : 0;
    if (fill >= stream.marks.lowFrames) return;
    for (size_t i = fill; i < stream.marks.leadFrames; ++i) {
        if (!RingPush(ring, stream.lastFrame)) break;
        ++stream.framesPadded;
    }
}
