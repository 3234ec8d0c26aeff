/*
 * Keeps two buffers of the largest size: frame receives each rendering and shown mirrors the
 * screen. TakePicture skips rendering when the signature is unchanged, renders only the timed rows
 * when nothing else changed, then narrows the redrawn band to the rows that differ from shown and
 * copies those into shown for the caller to send.
 */
#include "host/live/frame_presenter.h"

#include <algorithm>

#include "machine/vga/vga.h"

void StartPresenter(FramePresenter& presenter, Extent shownSize) {
    // Sized for the largest mode, so a mode change never reallocates.
    presenter.frame.assign(kVgaMaxFramePixels, 0);
    presenter.shown.assign(kVgaMaxFramePixels, 0);
    presenter.shownSize = shownSize;
}

FrameUpdate TakePicture(FramePresenter& p, uint64_t timeNs, bool withPointer, bool screenLost) {
    // An idle program leaves the picture as it was: rendering it again
    // would be most of what a live host costs while nothing happens.
    PictureSignature signature = SignatureAt(timeNs, withPointer);
    if (signature == p.shownSignature && !screenLost) return {};
    // Only a blink since the last picture: its rows are all that changed.
    PictureSignature untimed = signature;
    // Equalising timedLook shows whether the timed part is the only difference.
    untimed.timedLook = p.shownSignature.timedLook;
    bool onlyBlink = untimed == p.shownSignature && !screenLost;
    p.shownSignature = signature;
    RowSpan redrawn;
    PictureSize size = onlyBlink ? RenderTimedRows(p.frame.data(), timeNs, withPointer, redrawn)
                                 : RenderPicture(p.frame.data(), timeNs, withPointer);
    if (!onlyBlink) redrawn = {0, size.height - 1};
    p.frameSize = {size.width, size.height};
    bool sameSize = size.width == p.shownSize.width && size.height == p.shownSize.height;
    // Only the redrawn band is compared; ChangedRows answers relative to the band, which is
    // shifted back below.
    size_t bandStart = static_cast<size_t>(redrawn.first) * size.width;
    RowSpan rows = ChangedRows(p.frame.data() + bandStart, p.shown.data() + bandStart, size.width,
                               redrawn.last - redrawn.first + 1, sameSize);
    if (rows.last >= rows.first) rows = {rows.first + redrawn.first, rows.last + redrawn.first};
    FrameUpdate update{.rendered = true, .rows = rows, .whole = !sameSize || screenLost};
    // Nothing differs: rendered, but no rows for the screen and nothing copied.
    if (rows.last < rows.first && !screenLost) return update;
    if (update.whole) update.rows = {0, size.height - 1};
    size_t from = static_cast<size_t>(update.rows.first) * size.width;
    size_t count = static_cast<size_t>(update.rows.last - update.rows.first + 1) * size.width;
    std::copy_n(p.frame.begin() + static_cast<std::ptrdiff_t>(from), count,
                p.shown.begin() + static_cast<std::ptrdiff_t>(from));
    // The new size is recorded only once its rows have reached shown.
    p.shownSize = p.frameSize;
    return update;
}
