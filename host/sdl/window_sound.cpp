#include "host/sdl/window_sound.h"

#include <algorithm>
#include <cstdio>

#include "machine/sound/sound.h"

namespace {

constexpr int kPreferredRateHz = 48000;
// About 43 ms a callback. An audio server gives its client no more time
// than its buffer holds, and the client's thread, on a loaded machine,
// wakes late now and then: with 21 ms PipeWire's Pulse server lost about
// 100 ms each time (a gap heard, and a surplus here to leave out).
constexpr Uint16 kDeviceFrames = 2048;
constexpr size_t kRingSeconds = 1;

// One take a callback: the queue's level after a take is what the sound
// stream steers by, and half a callback's take would read it too full.
void TakeFrames(void* user, Uint8* bytes, int length) {
    auto& run = *static_cast<WindowRun*>(user);
    auto* samples = reinterpret_cast<int16_t*>(bytes);
    size_t count = static_cast<size_t>(length) / (2 * sizeof(int16_t));
    size_t n = std::min(count, run.deviceFrames.size());  // SDL asks for the buffer it opened
    RingTake(run.ring, run.deviceFrames.data(), n);
    for (size_t i = 0; i < n; ++i) {
        *samples++ = FrameLeft(run.deviceFrames[i]);
        *samples++ = FrameRight(run.deviceFrames[i]);
    }
    std::fill(samples, samples + 2 * (count - n), int16_t{0});
}

bool OpenDevice(WindowRun& run, uint64_t originNs) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{}, have{};
    want.freq = kPreferredRateHz;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kDeviceFrames;
    want.callback = TakeFrames;
    want.userdata = &run;
    run.audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (run.audio == 0) return false;
    run.deviceFrames.assign(have.samples, 0);  // before the device's thread runs
    StartStream(run.sound, have.freq, run.options.smoothSound, have.samples, originNs);
    InitRing(run.ring, static_cast<size_t>(have.freq) * kRingSeconds);
    for (uint32_t i = 0; i < StartFrames(run.sound.marks); ++i) RingPush(run.ring, 0);
    run.ring.started = true;
    SDL_PauseAudioDevice(run.audio, 0);
    return true;
}

}  // namespace

void WindowSoundSink(int channel, uint8_t sample, uint64_t timeNs) {
    WindowRun& run = Run();
    if (run.audio == 0) {
        if (run.soundFailed) return;
        if (!OpenDevice(run, timeNs)) {
            run.soundFailed = true;
            std::fprintf(stderr, "%s: no sound (%s); the program runs silently\n", run.programName.c_str(),
                         SDL_GetError());
            return;
        }
    }
    StreamSample(run.sound, run.ring, channel, sample, timeNs);
}

void FeedSound(WindowRun& run, uint64_t nowNs) {
    if (run.audio == 0) return;
    StreamUpTo(run.sound, run.ring, nowNs);
    KeepLead(run.sound, run.ring);
}

void CloseSound(WindowRun& run) {
    if (run.audio == 0) return;
    SDL_CloseAudioDevice(run.audio);
    run.audio = 0;
}
