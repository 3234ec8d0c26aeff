/*
 * A single-writer, single-reader ring indexed by two counters that only grow: a slot is a counter
 * modulo capacity and the fill is their difference, so no wrap flag is needed. The writer pushes
 * frames and may ask for a drop through dropTo, which the reader applies at its next take. The
 * reader pads a shortfall with the last frame and keeps statistics.
 */
#include "host/live/frame_ring.h"

#include <algorithm>

SoundFrame MakeFrame(int16_t left, int16_t right) {
    // Each half goes through uint16_t so a negative left does not sign-extend into the right half:
    // left -1 and right 0 give 0x0000FFFF.
    return static_cast<uint16_t>(left) | (static_cast<uint32_t>(static_cast<uint16_t>(right)) << 16);
}

int16_t FrameLeft(SoundFrame frame) { return static_cast<int16_t>(frame & 0xFFFF); }
int16_t FrameRight(SoundFrame frame) { return static_cast<int16_t>(frame >> 16); }

void InitRing(FrameRing& ring, size_t capacity) {
    ring.frames.assign(capacity, 0);
    ring.written = 0;
    ring.taken = 0;
    ring.underruns = 0;
    ring.started = false;
    ring.takes = 0;
    ring.fillAfterTakeSum = 0;
    ring.dropTo = 0;
    ring.lastTaken = 0;
}

size_t RingFill(const FrameRing& ring) {
    return static_cast<size_t>(ring.written.load(std::memory_order_acquire) -
                               ring.taken.load(std::memory_order_acquire));
}

bool RingPush(FrameRing& ring, SoundFrame frame) {
    uint64_t written = ring.written.load(std::memory_order_relaxed);
    // Full when the counters differ by the capacity.
    if (written - ring.taken.load(std::memory_order_acquire) >= ring.frames.size()) return false;
    ring.frames[written % ring.frames.size()] = frame;
    // The release store comes after the slot write, so a reader that sees the count also sees the
    // frame.
    ring.written.store(written + 1, std::memory_order_release);
    return true;
}

void RingDropOldest(FrameRing& ring, uint64_t count) {
    uint64_t to = ring.taken.load(std::memory_order_acquire) + count;
    // Capped at written so the reader is never asked to skip frames not yet written.
    ring.dropTo.store(std::min(to, ring.written.load(std::memory_order_relaxed)), std::memory_order_release);
}

void RingTake(FrameRing& ring, SoundFrame* out, size_t count) {
    uint64_t taken = ring.taken.load(std::memory_order_relaxed);
    uint64_t written = ring.written.load(std::memory_order_acquire);
    uint64_t dropTo = std::min(ring.dropTo.load(std::memory_order_acquire), written);
    // A dropTo at or below taken is stale and ignored; skipping only moves forward.
    if (dropTo > taken) taken = dropTo;
    uint64_t available = written - taken;
    size_t n = available < count ? static_cast<size_t>(available) : count;
    for (size_t i = 0; i < n; ++i) out[i] = ring.frames[(taken + i) % ring.frames.size()];
    if (n > 0) ring.lastTaken = out[n - 1];
    // lastTaken persists across takes, so a take that finds nothing repeats the final frame of an
    // earlier take.
    for (size_t i = n; i < count; ++i) out[i] = ring.lastTaken;
    ring.taken.store(taken + n, std::memory_order_release);
    // The sum before the count: a writer that reads the count first finds
    // at least its takes in the sum (one more evens out a period later).
    ring.fillAfterTakeSum.fetch_add(available - n, std::memory_order_relaxed);
    ring.takes.fetch_add(1, std::memory_order_release);
    // Shortfalls before started is set are padded but not counted.
    if (n < count && ring.started.load(std::memory_order_acquire))
        ring.underruns.fetch_add(1, std::memory_order_relaxed);
}
