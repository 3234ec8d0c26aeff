#pragma once
// The window and its picture: creation at the chosen scale, the frame
// taken at a retrace and shown when it changed, full screen.

#include <string>

#include "host/sdl/window_run.h"

// False with a message when no window can be opened.
bool OpenWindow(WindowRun& run, std::string& error);
void CloseWindow(WindowRun& run);

// Renders the adapter's picture at machine time timeNs with the mouse
// pointer over it (or without, withPointer false) and shows it if it
// differs from the one on the screen or the window needs it.
void TakeFrame(WindowRun& run, uint64_t timeNs, bool withPointer);
// Shows the picture on the screen again (after an expose or a resize).
void PresentAgain(WindowRun& run);
void ToggleFullscreen(WindowRun& run);
// Where the picture lies, in window coordinates (those of mouse events).
PictureRect PictureArea(const WindowRun& run);
