#pragma once
// The mouse driver's pointer over a rendered frame, in the frame's own
// pixels as the driver drew it on the screen: an arrow in the graphics
// modes, the character cell with its colours inverted in text mode.

#include <cstdint>

#include "machine/mouse/mouse.h"

// rgb: width x height pixels, 0x00RRGGBB. Does nothing while the pointer is hidden.
void DrawPointer(uint32_t* rgb, int width, int height, const MousePointer& pointer, MouseRange range);
