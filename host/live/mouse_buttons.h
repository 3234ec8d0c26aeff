#pragma once
// The mouse buttons of a live host (window or page). A click shorter than
// the headless host's scripted one (a tool's, or a press and release in one
// batch of events) is held that long, so that a polling program sees it.

#include <cstdint>

struct HostButtons {
    uint16_t held = 0;  // bit 0 left, bit 1 right, bit 2 middle
    uint64_t pressedAtNs[3] = {};
    uint16_t deferredRelease = 0;
    uint64_t deferredReleaseAtNs = 0;
};

// A press or release of button index (0 left, 1 right, 2 middle) at that
// machine time, given to the mouse driver unless it is held back.
void HostButtonChange(HostButtons& buttons, int index, bool pressed, uint64_t nowNs);
// Gives a held-back release to the driver once it is due.
void HostButtonsTick(HostButtons& buttons, uint64_t nowNs);
