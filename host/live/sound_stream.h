#pragma once
// The machine's sound as device frames. The devices hand over unsigned
// 8-bit samples stamped with machine time at whatever rate the program
// plays; device frame n belongs to machine time n / rate after the first
// sample's, the rate as the device's clock counts it (below).
// Each frame holds the last sample given before its time (zero-order
// hold), or with smoothing, that held signal averaged over one sample
// period of the program's stream, which comes to a straight line between
// the samples.
//
// The stream also keeps the queue to the device at its lead. The device
// takes frames in periods (a callback's worth), so the queue rises by a
// period between takes and falls by one at each: what is kept is its level
// just after a take, the mean of a control period. The device's clock is
// never quite the machine's (a sound card's crystal, an audio server's
// timer, SDL's dummy driver that sleeps whole milliseconds), so the stream
// makes its frames a little faster or slower, by as much as that level
// says, and the device's pace is followed without a frame left out
// or added. Only what that cannot mend is mended at once: below the low
// mark the machine fell behind, and the queue is topped up with the held
// level; a level above the high mark is a surplus from a device that
// stalled (an audio server starting its sink, or losing time after a
// late client), and the oldest frames of it go unplayed, so that the sound
// does not lag the picture. A smaller surplus the pace takes out.
//
// The start is over once the device takes at its pace: its level then is
// set at once (the machine's first stretch and a device that was slow to
// start leave more than the lead), and the figures of steady play begin.

#include <cstdint>

#include "host/live/frame_ring.h"

struct SoundMarks {
    uint32_t leadFrames;    // the queue's level just after a take
    uint32_t lowFrames;     // below it now: the machine fell behind
    uint32_t highFrames;    // a control period's level above it: a surplus
    uint32_t periodFrames;  // what the device takes at a time
};
// 30 ms of lead (the machine makes its frames at retraces, so the level
// after a take wanders by one retrace's worth), 5 ms low, 80 ms high.
SoundMarks DefaultMarks(int rateHz, uint32_t periodFrames);
// What the queue starts with: a period above the lead, for the first take.
uint32_t StartFrames(const SoundMarks& marks);
// The most the stream's pace is set off the machine's, in millionths.
constexpr int kMaxCorrectionPpm = 20'000;

constexpr int kMaxSmoothWidth = 64;

struct SoundStream {
    int rateHz = 48000;
    bool smooth = false;
    SoundMarks marks{};
    uint64_t nextFrame = 0;  // the next frame to make
    // Frames since segmentFrame follow each other by nsPerFrameQ32 / 2^32
    // ns of machine time: the device's rate, as the control has it now.
    uint64_t segmentOriginNs = 0;
    uint64_t segmentFrame = 0;
    uint64_t nsPerFrameQ32 = 0;
    // The control: where its period started (frames made, the device's
    // takes, the levels after them; the levels seen here where the device
    // reports no takes of its own), its pace.
    uint64_t periodStartFrame = 0;
    uint64_t periodStartTaken = 0;
    uint64_t periodStartTakes = 0;
    uint64_t periodStartTakeSum = 0;
    uint64_t periodFillSum = 0;
    uint64_t periodFillCount = 0;
    double pace = 0;  // the integral part of the correction, a fraction
    int correctionPpm = 0;
    bool steady = false;            // the start is over ...
    uint64_t steadyFromFrame = 0;   // ... from this frame on
    uint32_t underrunsSeen = 0;     // of the ring's, when the queue was last kept
    uint8_t level[2] = {128, 128};  // the held sample of each channel
    uint64_t lastSampleNs[2] = {0, 0};
    bool seenSample[2] = {false, false};
    // Smoothing: a moving sum over the last smoothWidth frames per side.
    int smoothWidth = 1;
    int32_t history[2][kMaxSmoothWidth] = {};
    int32_t sum[2] = {0, 0};
    int historyAt = 0;
    SoundFrame lastFrame = 0;  // the padding repeats it, so that it is no click
    // Figures for --stats.
    uint64_t framesMade = 0;
    uint64_t framesPadded = 0;
    uint64_t framesSkipped = 0;  // the ring was full
    uint64_t framesDropped = 0;  // a surplus the device was told to leave out
    // The figures when the start was over.
    uint64_t paddedAtStart = 0;
    uint64_t leftOutAtStart = 0;
    uint32_t underrunsAtStart = 0;
    uint64_t levelSum = 0;  // of the levels of the control periods ...
    uint64_t levelCount = 0;
    uint64_t lowestLevel = 0;  // the least of them, after the first
    int lowestCorrectionPpm = 0;
    int highestCorrectionPpm = 0;
};

void StartStream(SoundStream& stream, int rateHz, bool smooth, uint32_t periodFrames, uint64_t originNs = 0);
uint64_t FrameTimeNs(const SoundStream& stream, uint64_t frame);
// The sink's work: frames up to the sample's time, then the new level.
void StreamSample(SoundStream& stream, FrameRing& ring, int channel, uint8_t sample, uint64_t timeNs);
// Frames for all times before timeNs, at the held level.
void StreamUpTo(SoundStream& stream, FrameRing& ring, uint64_t timeNs);
// Tops the queue up by the lead below the low mark or after the device
// found it short; at the end of a control period, sets the pace from its level, or
// drops a surplus.
void KeepLead(SoundStream& stream, FrameRing& ring);
// Frames made but never played: the ring full, or a surplus dropped.
uint64_t FramesLeftOut(const SoundStream& stream);
// The figures of steady play, after the start.
struct SteadyFigures {
    uint32_t underruns;
    uint64_t framesPadded;
    uint64_t framesLeftOut;
};
SteadyFigures SteadyPlay(const SoundStream& stream, const FrameRing& ring);
// The queue's mean and least level just after the device's takes, in
// milliseconds; on average it holds half a period more.
double MeanLevelMs(const SoundStream& stream);
double LowestLevelMs(const SoundStream& stream);
