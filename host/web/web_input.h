#pragma once
// The page's events to the keyboard and the mouse driver.

#include "host/web/web_run.h"

// Handles every waiting event.
void PumpEvents(WebRun& run);
// Notes the program moving the driver's pointer: the page's pointer then
// carries it on from there.
void FollowSetPosition(WebRun& run);
