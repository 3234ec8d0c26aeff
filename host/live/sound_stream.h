#pragma once
// The machine's sound as device frames. The devices hand over unsigned
// 8-bit samples stamped with machine time at whatever rate the program
// plays; device frame n belongs to machine time originNs + n / rate (the
// first sample's time). Each frame holds the last sample given before its
// time (zero-order hold), or with smoothing, that held signal averaged over
// one sample period of the program's stream, which comes to a straight
// line between the samples.
//
// The stream also keeps the queue to the device between a low and a high
// mark: below the low one it tops the queue up to the lead with the held
// level (the machine fell behind), above the high one it leaves out single
// frames, spread thinly, until it is back at the lead (the machine ran ahead
// of the device, or the device's clock is a little slow).

#include <cstdint>

#include "host/live/frame_ring.h"

struct SoundMarks {
    uint32_t leadFrames;
    uint32_t lowFrames;
    uint32_t highFrames;
};
// About 50 ms of lead, kept between 20 and 120 ms.
SoundMarks DefaultMarks(int rateHz);

constexpr int kMaxSmoothWidth = 64;

struct SoundStream {
    int rateHz = 48000;
    bool smooth = false;
    SoundMarks marks{};
    uint64_t originNs = 0;          // machine time of frame 0
    uint64_t nextFrame = 0;         // the next frame to make
    uint8_t level[2] = {128, 128};  // the held sample of each channel
    uint64_t lastSampleNs[2] = {0, 0};
    bool seenSample[2] = {false, false};
    // Smoothing: a moving sum over the last smoothWidth frames per side.
    int smoothWidth = 1;
    int32_t history[2][kMaxSmoothWidth] = {};
    int32_t sum[2] = {0, 0};
    int historyAt = 0;
    bool trimming = false;     // went above the high mark, not yet back at the lead
    uint64_t skipFrames = 0;   // frames still to leave out while trimming
    SoundFrame lastFrame = 0;  // the padding repeats it, so that it is no click
    // Figures for --stats.
    uint64_t framesMade = 0;
    uint64_t framesPadded = 0;
    uint64_t framesSkipped = 0;
};

void StartStream(SoundStream& stream, int rateHz, bool smooth, uint64_t originNs = 0);
uint64_t FrameTimeNs(const SoundStream& stream, uint64_t frame);
// The sink's work: frames up to the sample's time, then the new level.
void StreamSample(SoundStream& stream, FrameRing& ring, int channel, uint8_t sample, uint64_t timeNs);
// Frames for all times before timeNs, at the held level.
void StreamUpTo(SoundStream& stream, FrameRing& ring, uint64_t timeNs);
// Puts the queue back between the marks.
void KeepLead(SoundStream& stream, FrameRing& ring);
