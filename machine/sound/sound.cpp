/*
 * Creates fresh sound state for the machine and installs its devices; the DSP only when the
 * settings ask for it at a valid base.
 */
#include "machine/sound/sound.h"

#include "machine/core/machine_state.h"
#include "machine/sound/sound_state.h"

// A base must be a multiple of 16 in range: 220h passes, 228h fails.
static bool IsDspBase(uint16_t base) { return base >= kFirstDspBase && base <= kLastDspBase && (base & 0x0F) == 0; }

void InitSound(const MachineSettings& settings) {
    CurrentMachine().devices.sound = std::make_unique<SoundState>();
    if (settings.soundCard == SoundCard::SoundBlaster && IsDspBase(settings.soundBlasterPort))
        InitSoundBlaster(settings.soundBlasterPort);
    InitSpeaker();
    InitPrinterDacs();
}

// Must follow InitSound, which creates the state written here.
void SetSoundSink(SoundSink sink) { Sound().sink = sink; }
