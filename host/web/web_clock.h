#pragma once
// The page host's ticks on the machine's clock: at every vertical retrace
// (a frame), at least every kPaceSliceNs in between while the program
// sounds (the sound's lead), and at each action of a script. Where the window host sleeps, the page gives
// the browser the thread: the program's stack waits, unwound, until the
// browser calls back, at the end of the sleep or at the page's next event,
// so that input does not wait for the sleep to end.

#include <cstdint>

#include "host/web/web_run.h"

constexpr uint64_t kPaceSliceNs = 4'000'000;

// The machine time of the first tick.
uint64_t StartWebClock(WebRun& run, uint64_t nowNs);
// The Host clock event; returns the machine time of the next.
uint64_t WebTick(uint64_t nowNs);
// The script's next action moved (a program started or ended).
void RescheduleTick(WebRun& run);
