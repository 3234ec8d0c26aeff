#pragma once
// The window host's hold on the machine's clock: an event on the Host slot
// at every vertical retrace (a frame) and at least every kPaceSliceNs in
// between (pacing, input, sound).

#include <cstdint>

#include "host/sdl/window_run.h"

// Small enough that a key reaches the program well within a frame; large
// enough that waking up costs next to nothing.
constexpr uint64_t kPaceSliceNs = 4'000'000;

void StartWindowClock(WindowRun& run);
