#pragma once
// Private to the sound devices.
#include <cstdint>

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

SoundState& Sound();
// Stamps the sample with the machine time and hands it to the sink.
void EmitSample(SoundSource source, uint8_t value);

void InitSoundBlaster(uint16_t base);
void InitSpeaker();
void InitPrinterDacs();
