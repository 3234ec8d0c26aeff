#pragma once
// The queue between the machine's thread, which makes sound frames as the
// machine runs, and the audio device's thread, which takes them at the
// device's pace. One writer, one reader, no locks.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

// A stereo frame: left in the low half, right in the high half, each a
// signed 16-bit sample.
using SoundFrame = uint32_t;
SoundFrame MakeFrame(int16_t left, int16_t right);
int16_t FrameLeft(SoundFrame frame);
int16_t FrameRight(SoundFrame frame);

struct FrameRing {
    std::vector<SoundFrame> frames;
    std::atomic<uint64_t> written{0};
    std::atomic<uint64_t> taken{0};
    std::atomic<uint32_t> underruns{0};  // times the device found too few frames
    std::atomic<bool> started{false};    // counting underruns makes sense from here on
    // What the reader left in the queue after each take, summed: the
    // queue's level without the rise between the device's takes, which is
    // as tall as what the device takes at a time.
    std::atomic<uint64_t> takes{0};
    std::atomic<uint64_t> fillAfterTakeSum{0};
    // The writer's wish that the frames before this one go unplayed: the
    // reader skips them at its next take (a surplus left by a stalled device).
    std::atomic<uint64_t> dropTo{0};
    SoundFrame lastTaken = 0;  // the reader's own: held through a gap
};

void InitRing(FrameRing& ring, size_t capacity);
size_t RingFill(const FrameRing& ring);
// Writer: false when the ring is full and the frame was dropped.
bool RingPush(FrameRing& ring, SoundFrame frame);
// Writer: the oldest count frames still queued go unplayed.
void RingDropOldest(FrameRing& ring, uint64_t count);
// Reader: fills out with count frames; what the ring lacks is the last
// frame held, and counts as an underrun once the stream has started.
void RingTake(FrameRing& ring, SoundFrame* out, size_t count);
