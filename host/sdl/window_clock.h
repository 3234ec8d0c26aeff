#pragma once
// The window host's hold on the machine's clock: an event on the Host slot
// at every vertical retrace (a frame: pacing, sound, input), and at the
// moment input arrived in between.

#include "host/sdl/window_run.h"

void StartWindowClock(WindowRun& run);
