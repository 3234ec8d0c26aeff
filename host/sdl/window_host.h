#pragma once
// The window host: the machine in an SDL window, with its sound, keyboard
// and mouse, paced by the wall clock.

#include <cstdint>
#include <string>

#include "host/run/host_backend.h"

extern const HostBackend kWindowHost;

// For measurements: called right after each changed picture reaches the
// screen, with the wall time (steady clock, ns).
using PresentObserver = void (*)(uint64_t wallNs);
void SetPresentObserver(PresentObserver observer);

// For measurements: posts a press and release of a letter key 'a'..'z'
// (with its text) or of Escape (0x1B) into the window's event queue, as the
// window system would. Safe from any thread while a window runs.
void PostHostKey(char key);
