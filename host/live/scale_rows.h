#pragma once
// The picture scaled into a window's pixels, a band of rows at a time. No
// SDL here, so that it is tested without a display.

#include <cstdint>

#include "host/live/changed_rows.h"
#include "host/live/display_layout.h"

// Scales the rows of the picture (size pixels) that the span names into
// the target (pitch in pixels) at place, each window pixel taking the
// picture pixel nearest to it, so that a band lands exactly as it would
// in a scaling of the whole picture. Returns the target rows written.
RowSpan ScaleRows(const uint32_t* picture, Extent size, PictureRect place, RowSpan rows, uint32_t* target, int pitch,
                  Extent targetSize);
