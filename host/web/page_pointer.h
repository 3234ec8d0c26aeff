#pragma once
// The page's mouse for the driver. A pointer over the canvas gives a
// position: the canvas's extent maps onto the driver's range. A captured
// pointer (pointer lock) gives movements only, and so does a free pointer
// right after the program moved the driver's pointer itself (a browser
// cannot move the real one): its movements then carry the driver's pointer
// on from where the program put it, until the pointer leaves the canvas.
// No browser here, so that it is tested natively.

#include "machine/mouse/mouse.h"

struct PagePointer {
    bool following = false;    // movements, not positions, until the pointer leaves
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
void PointerProgramMoved(PagePointer& pointer);
void PointerLeft(PagePointer& pointer);
