#pragma once
// The mouse driver (interrupt 33h) and the mouse behind it. The pointer is
// the driver's; hosts draw it as an overlay, never into video memory.

#include <cstdint>

void InitMouse();

struct MousePointer {
    int16_t x, y;   // driver coordinates
    bool visible;   // show counter at 0
    bool textMode;  // drawn as an inverted cell rather than an arrow
};
MousePointer MousePointerState();

// Driver coordinates span this range in the current mode (640x200 in text
// modes, the mode's pixels in graphics modes).
struct MouseRange {
    int width, height;
};
MouseRange MouseDriverRange();

// Host input: a move in driver coordinates (the driver's limits apply) and
// the buttons held (bit 0 left, 1 right, 2 middle).
void MouseHostMove(int x, int y);
void MouseHostButtons(uint16_t buttons);
uint16_t MouseButtonsHeld();
// Counts the program's set-position calls, so a host can follow them.
uint32_t MouseSetPositionCount();
