#pragma once
// The sound devices: a Sound Blaster's DSP, the PC speaker and a DAC on a
// printer port. Each sample a device produces is stamped with machine time
// and handed to the host's sink.

#include <cstdint>

#include "machine/machine.h"

void InitSound(const MachineSettings& settings);

// channel: 0 for the first output, 1 for a second port playing beside it.
using SoundSink = void (*)(int channel, uint8_t sample, uint64_t timeNs);
void SetSoundSink(SoundSink sink);
