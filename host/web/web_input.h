#pragma once
// The page's events to the keyboard and the mouse driver.

#include "host/web/web_run.h"

// Handles every waiting event.
void PumpEvents(WebRun& run);
