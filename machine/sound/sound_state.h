#pragma once
// Private to the sound devices.
#include "machine/sound/sound.h"

struct SoundState {
    SoundSink sink = nullptr;
};
