#pragma once
// The picture a live host shows (the window, the page): taken from the
// adapter at a retrace, rendered again only when what it is made of
// changed, only the blinking rows when nothing but a blink did, and
// handed to the screen as the rows that differ from what it shows.

#include <cstdint>
#include <vector>

#include "host/live/changed_rows.h"
#include "host/live/display_layout.h"
#include "host/live/picture_signature.h"

struct FramePresenter {
    std::vector<uint32_t> frame;  // the picture being made, pointer included
    std::vector<uint32_t> shown;  // the picture on the screen
    Extent frameSize, shownSize;
    PictureSignature shownSignature;
};

struct FrameUpdate {
    bool rendered = false;  // the picture was made again (false: it was the one shown)
    RowSpan rows;           // rows of shown for the screen; none when last < first
    bool whole = false;     // the screen gets a new picture: another size, or it lost its own
};

// Room for the largest picture; shownSize is what the screen shows before the first picture.
void StartPresenter(FramePresenter& presenter, Extent shownSize);
// The picture at machine time timeNs, with the driver's pointer or
// without; screenLost: the screen needs the whole picture whatever changed.
// The rows to show are copied into shown.
FrameUpdate TakePicture(FramePresenter& presenter, uint64_t timeNs, bool withPointer, bool screenLost);
