#include "host/web/web_sound.h"

#include <algorithm>

#include "host/web/page_bridge.h"
#include "machine/sound/sound.h"

namespace {

constexpr size_t kRingSeconds = 1;
// The page learns what its device played every four render quanta of 128
// frames: to the stream, that is the device's period.
constexpr uint32_t kPagePeriodFrames = 512;
// After this long without a sample from any device, and once the page has
// played what it got, the page's audio graph is suspended: a running graph
// costs the browser CPU even while it plays nothing.
constexpr uint64_t kQuietAfterNs = 1'000'000'000;

bool OpenStream(WebRun& run, uint64_t originNs) {
    int rateHz = PageSoundRate();
    if (rateHz <= 0) return false;
    StartStream(run.sound, rateHz, run.options.smoothSound, kPagePeriodFrames, originNs);
    InitRing(run.ring, static_cast<size_t>(rateHz) * kRingSeconds);
    run.framesPosted = 0;
    run.framesTakenBefore = PageSoundFramesTaken();
    run.dropAskedTo = 0;
    PageSoundActive(true);
    for (uint32_t i = 0; i < StartFrames(run.sound.marks); ++i) RingPush(run.ring, 0);
    run.ring.started = true;
    run.soundOpen = true;
    return true;
}

}  // namespace

void PageSoundSink(int channel, uint8_t sample, uint64_t timeNs) {
    WebRun& run = Run();
    if (!run.soundOpen && !OpenStream(run, timeNs)) return;
    run.lastSampleNs = timeNs;
    StreamSample(run.sound, run.ring, channel, sample, timeNs);
}

namespace {

// The page holds what was posted: a surplus the stream drops is left out there.
void DropOnPage(WebRun& run) {
    uint64_t dropTo = run.ring.dropTo;
    uint64_t from = std::max<uint64_t>(run.ring.taken, run.dropAskedTo);
    if (dropTo <= from) return;
    PageDropSound(dropTo - from);
    run.dropAskedTo = dropTo;
}

// Hands over what the ring holds beyond what the page has, oldest first.
void PostNewFrames(WebRun& run) {
    uint64_t written = run.ring.written;
    size_t capacity = run.ring.frames.size();
    run.soundBatch.clear();
    for (uint64_t frame = run.framesPosted; frame < written; ++frame) {
        SoundFrame value = run.ring.frames[frame % capacity];
        run.soundBatch.push_back(FrameLeft(value));
        run.soundBatch.push_back(FrameRight(value));
    }
    run.framesPosted = written;
    if (!run.soundBatch.empty()) PagePostSound(run.soundBatch.data(), run.soundBatch.size() / 2);
}

}  // namespace

void FeedSound(WebRun& run, uint64_t nowNs) {
    if (!run.soundOpen) return;
    // What the page has played counts from the stream's start.
    run.ring.taken = std::min<uint64_t>(PageSoundFramesTaken() - run.framesTakenBefore, run.framesPosted);
    if (nowNs - std::min(nowNs, run.lastSampleNs) >= kQuietAfterNs && run.ring.taken == run.framesPosted) {
        // The next sample starts a new stream, with a fresh lead.
        run.soundOpen = false;
        PageSoundActive(false);
        return;
    }
    StreamUpTo(run.sound, run.ring, nowNs);
    KeepLead(run.sound, run.ring);
    PostNewFrames(run);
    DropOnPage(run);
}

void CloseSound(WebRun& run) { run.soundOpen = false; }
