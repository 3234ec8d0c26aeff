#pragma once
// Private to the sound devices.
#include <cstdint>

#include "machine/core/machine_state.h"
#include "machine/sound/sound.h"

struct DspState {
    uint16_t base = 0;  // 0: the machine has no Sound Blaster
    bool resetHeld = false;
    bool answerWaiting = false;
    uint8_t answer = 0;
    uint8_t pendingCommand = 0;  // a command still waiting for its byte; 0 = none
    uint8_t timeConstant = 0;
    bool speakerOn = false;  // off after a reset, as the DSP starts
};

enum class SoundSource : uint8_t { SoundBlaster, Speaker, PrinterPort1, PrinterPort2, Count };

struct SoundState {
    SoundSink sink = nullptr;
    DspState dsp;
    uint8_t printerData[2] = {};
    int8_t channelOf[static_cast<int>(SoundSource::Count)] = {-1, -1, -1, -1};
    int8_t channelsInUse = 0;
};

inline SoundState& Sound() { return *CurrentMachine().devices.sound; }

// Stamps the sample with the machine time and hands it to the sink; a
// player emits one at every timer interrupt, hence inline.
inline void EmitSample(SoundSource source, uint8_t value) {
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

void InitSoundBlaster(uint16_t base);
void InitSpeaker();
void InitPrinterDacs();
