#pragma once
// The picture drawn straight into the window's own pixels, of which the
// display server is sent only the rows that changed. Where no hardware
// renderer is at hand (a software OpenGL, a virtual X server), a renderer
// hands the whole window over at every change, which costs milliseconds
// for a blinking cursor.

#include <SDL.h>

#include <cstdint>

#include "host/live/scale_rows.h"

// Whether the window's pixels hold 0x00RRGGBB words, as the pictures do.
bool SurfaceFits(SDL_Window* window);

// Sends the rows of the picture the span names to the window, or the whole
// window (black around the picture). False when the window failed.
bool PresentToSurface(SDL_Window* window, const uint32_t* picture, Extent size, PictureRect place, RowSpan rows,
                      bool whole);
