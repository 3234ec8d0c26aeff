#include "machine/sound/sound.h"

#include "machine/core/machine_state.h"
#include "machine/sound/sound_state.h"

SoundState& Sound() { return *CurrentMachine().devices.sound; }

static bool IsDspBase(uint16_t base) { return base >= kFirstDspBase && base <= kLastDspBase && (base & 0x0F) == 0; }

void InitSound(const MachineSettings& settings) {
    CurrentMachine().devices.sound = std::make_unique<SoundState>();
    if (settings.soundCard == SoundCard::SoundBlaster && IsDspBase(settings.soundBlasterPort))
        InitSoundBlaster(settings.soundBlasterPort);
    InitSpeaker();
    InitPrinterDacs();
}

void SetSoundSink(SoundSink sink) { Sound().sink = sink; }

void EmitSample(SoundSource source, uint8_t value) {
    SoundState& sound = Sound();
    if (!sound.sink) return;
    // Channels go by the order in which devices first sound: a stereo
    // player writes its left side first, so the left device becomes 0.
    int8_t& channel = sound.channelOf[static_cast<int>(source)];
    if (channel < 0) {
        channel = sound.channelsInUse == 0 ? 0 : 1;
        if (sound.channelsInUse < 2) ++sound.channelsInUse;
    }
    sound.sink(channel, value, MachineNowNs());
}
