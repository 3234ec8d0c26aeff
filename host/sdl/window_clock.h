#pragma once
// The window host's ticks on the machine's clock: at every vertical
// retrace (a frame: pacing, sound, input), and at the moment input
// arrived in between.

#include "host/sdl/window_run.h"

// The machine time of the first tick.
uint64_t StartWindowClock(WindowRun& run, uint64_t nowNs);
// The Host clock event; returns the machine time of the next.
uint64_t WindowTick(uint64_t nowNs);
