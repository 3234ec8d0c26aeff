#pragma once
// Events of the window: keys and text to the keyboard (host keys kept
// back), the mouse to the driver, window events to the display.

#include "host/sdl/window_run.h"

// Handles every waiting event; a close sets run.closeRequested.
void PumpEvents(WindowRun& run);
// Moves the host's pointer where the program put the driver's.
void FollowSetPosition(WindowRun& run);
// After the program: handles one event; true when it ends the wait (a key
// that is no host key, or a close).
bool EndScreenEvent(WindowRun& run, const SDL_Event& event);
