#pragma once
// What the picture on the screen was made from; the same again means the
// same picture, so a live host need not render it. No SDL here: the page
// uses it too.

#include <cstdint>

#include "host/live/changed_rows.h"

struct PictureSignature {
    uint64_t displayChanges = ~0ull;
    uint32_t timedLook = 0;  // text mode: cursor and blinking characters
    int16_t pointerX = 0, pointerY = 0;
    bool pointerDrawn = false;
    bool pointerInText = false;  // an inverted cell, not an arrow
    bool operator==(const PictureSignature&) const = default;
};

PictureSignature SignatureAt(uint64_t timeNs, bool withPointer);

// The picture as a live host shows it: rendered, in the monochrome card's
// phosphor, with the drawn pointer; rgb holds the largest frame.
struct PictureSize {
    int width, height;
};
PictureSize RenderPicture(uint32_t* rgb, uint64_t timeNs, bool withPointer);
// The same where only the cursor's or the blinking characters' phase
// changed since rgb was rendered (rgb holds that picture, made with the
// same display state and pointer): only their rows are drawn again.
// redrawn tells the rows drawn.
PictureSize RenderTimedRows(uint32_t* rgb, uint64_t timeNs, bool withPointer, RowSpan& redrawn);
