#pragma once
// The mouse driver's pointer over a rendered frame, in the frame's own
// pixels as the driver drew it on the screen: an arrow in the graphics
// modes, the character cell with its colours inverted in text mode.

#include <climits>
#include <cstdint>

#include "machine/mouse/mouse.h"

// rgb: width x height pixels, 0x00RRGGBB. Does nothing while the pointer
// is hidden. Only rows firstRow to lastRow are drawn: the others may carry
// the pointer already, and the text pointer inverts what is under it.
void DrawPointer(uint32_t* rgb, int width, int height, const MousePointer& pointer, MouseRange range, int firstRow = 0,
                 int lastRow = INT_MAX);
