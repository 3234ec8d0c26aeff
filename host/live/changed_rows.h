#pragma once
// The rows in which a new picture differs from the one on the screen, so
// that a blinking cursor sends one text row to the screen, not all.

#include <cstdint>

struct RowSpan {
    int first = 0, last = -1;  // rows that differ, both included; empty when last < first
};

// Pictures of width × height pixels; one of another size differs everywhere.
RowSpan ChangedRows(const uint32_t* picture, const uint32_t* shown, int width, int height, bool sameSize);
