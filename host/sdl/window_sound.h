#pragma once
// The machine's sound through SDL's audio device, opened when the program
// first sounds: a program that never does (a menu, a text) has no audio
// thread waking up. Without a device the program runs silently; one line
// on standard error says so.

#include "host/sdl/window_run.h"

void StartSound(WindowRun& run);
// Makes the frames up to machine time nowNs and keeps the queue between its marks.
void FeedSound(WindowRun& run, uint64_t nowNs);
void CloseSound(WindowRun& run);
