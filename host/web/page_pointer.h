#pragma once
// The page's mouse for the driver. A pointer over the canvas gives a
// position: the canvas's extent maps onto the driver's range, and the
// driver's pointer is drawn where the hidden real one is. A captured
// pointer (pointer lock) gives movements only, which carry the driver's
// pointer on from where it is. A browser cannot move the real pointer, so
// after the program moved the driver's one, the next movement of a free
// pointer puts it back under the real one. No browser here, so that it is
// tested natively.

#include "machine/mouse/mouse.h"

struct PagePointer {
    int restX = 0, restY = 0;  // parts of a driver step not yet moved, in canvas pixels
};

struct PageMove {
    int x = 0, y = 0;           // over the canvas, in device pixels
    int width = 0, height = 0;  // the canvas's extent on the screen, in device pixels
    int dx = 0, dy = 0;         // the movement, in device pixels
    bool locked = false;
};

struct DriverPoint {
    int x = 0, y = 0;
};

DriverPoint PointerTarget(PagePointer& pointer, const PageMove& move, DriverPoint current, MouseRange range);
