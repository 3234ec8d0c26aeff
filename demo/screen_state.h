#pragma once
// The screen module's own state: the screen's size as the block operations
// see it, and the block slots.

#include <cstdint>

#include "demo/screen.h"

struct ScreenState {
    int16_t screenMaxX = 0;
    int16_t screenMaxY = 0;
    // Each a heap block: width and height (16 bits each), then the pixels.
    uint8_t* blockSlots[kBlockSlots + 1] = {};  // [0] unused
};

ScreenState& Screen();
