#pragma once
// The canvas: the adapter's picture taken at a retrace and handed over
// when it changed, only the rows that changed.

#include "host/web/web_run.h"

void StartDisplay(WebRun& run);
// Renders the picture at machine time timeNs, with the driver's pointer
// over it or without, and shows it if it differs from the one shown.
void TakeFrame(WebRun& run, uint64_t timeNs, bool withPointer);
