// The PC speaker driven by pulse length: timer channel 2 in mode 0, where
// every count written starts one pulse that many PIT clocks long. Each
// count is one sample, heard only while port 61h has both the gate and the
// speaker data bit on.
#include "machine/pit/pit.h"
#include "machine/sound/sound_state.h"

constexpr uint8_t kSpeakerOnBits = 0x03;  // port 61h: timer 2 gate, speaker data

uint8_t SpeakerLevel(uint16_t count) { return static_cast<uint8_t>(count >= 64 ? 255 : count * 4); }

static void SpeakerCount(uint16_t count, uint8_t portB, uint64_t) {
    if ((portB & kSpeakerOnBits) != kSpeakerOnBits) return;
    EmitSample(SoundSource::Speaker, SpeakerLevel(count));
}

void InitSpeaker() { SetTimer2Listener(SpeakerCount); }
