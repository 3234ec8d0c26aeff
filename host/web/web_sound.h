#pragma once
// The machine's sound to the page's audio graph, resampled from the output
// rate to the graph's. The browser lets sound start only after a key or a
// click; until then the samples go nowhere.

#include "host/web/web_run.h"

// The machine's sound sink: the stream opens at the first sample the page can play.
void PageSoundSink(int channel, uint8_t sample, uint64_t timeNs);
// Frames up to machine time nowNs to the page, the lead kept between marks.
void FeedSound(WebRun& run, uint64_t nowNs);
void CloseSound(WebRun& run);
