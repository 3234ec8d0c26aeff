#include "machine/sound/sound.h"

#include "machine/core/machine_state.h"
#include "machine/sound/sound_state.h"

void InitSound(const MachineSettings&) { CurrentMachine().devices.sound = std::make_unique<SoundState>(); }

void SetSoundSink(SoundSink sink) { CurrentMachine().devices.sound->sink = sink; }
