#pragma once
// The button bar below the heading: its six buttons and their bevels. The
// faces and labels belong to the background picture; the program draws
// only the bevel, two pixels wide on each side.

#include <cstdint>

// Records the colours it needs and hides the pointer until the release.
void DrawButtonPressed(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void DrawButtonReleased(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// Runs the action of the button under the point; false when there is none.
bool RunButtonAt(int16_t x, int16_t y);
