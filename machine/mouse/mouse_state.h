#pragma once
// Private to the mouse driver.
#include <cstdint>

struct MouseState {
    int16_t x = 0, y = 0;
    int16_t minX = 0, maxX = 639, minY = 0, maxY = 199;
    int showCounter = -1;
    uint16_t buttons = 0;
    uint32_t setPositionCount = 0;
};
