#pragma once
// The machine's sound through SDL's audio device, opened when the program
// first sounds: a program that never does (a menu, a text) has no audio
// thread waking up. Without a device the program runs silently; one line
// on standard error says so.

#include "host/sdl/window_run.h"

// The machine's sound sink: the device opens at the first sample.
void WindowSoundSink(int channel, uint8_t sample, uint64_t timeNs);
// Makes the frames up to machine time nowNs and keeps the queue between its marks.
void FeedSound(WindowRun& run, uint64_t nowNs);
void CloseSound(WindowRun& run);
