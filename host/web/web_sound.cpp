#include "host/web/web_sound.h"

#include <algorithm>

#include "host/web/page_bridge.h"
#include "machine/sound/sound.h"

namespace {

constexpr size_t kRingSeconds = 1;
// After this long without a sample from any device, and once the page has
// played what it got, the page's audio graph is suspended: a running graph
// costs the browser CPU even while it plays nothing.
constexpr uint64_t kQuietAfterNs = 1'000'000'000;

bool OpenStream(WebRun& run, uint64_t originNs) {
    int rateHz = PageSoundRate();
    if (rateHz <= 0) return false;
    StartStream(run.sound, rateHz, run.options.smoothSound, originNs);
    InitRing(run.ring, static_cast<size_t>(rateHz) * kRingSeconds);
    run.framesPosted = 0;
    run.framesTakenBefore = PageSoundFramesTaken();
    PageSoundActive(true);
    for (uint32_t i = 0; i < run.sound.marks.leadFrames; ++i) RingPush(run.ring, 0);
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
}

void CloseSound(WebRun& run) { run.soundOpen = false; }
