/*
 * Builds a signature of the shown picture from the display change count, the timed look's phase
 * and the drawn pointer. It also renders the whole picture or a band of rows into rgb, each band
 * rendered, then passed through ShowInPhosphor, then given the pointer, so the pointer's black and
 * white are drawn after the phosphor step.
 */
#include "host/live/picture_signature.h"

#include <algorithm>

#include "host/common/capture.h"
#include "host/live/pointer_overlay.h"
#include "machine/machine.h"
#include "machine/mouse/mouse.h"
#include "machine/vga/vga.h"

PictureSignature SignatureAt(uint64_t timeNs, bool withPointer) {
    PictureSignature s;
    s.displayChanges = DisplayChangeCount();
    s.timedLook = VgaTimedLook(timeNs).phase;
    MousePointer pointer = MousePointerState();
    // A pointer that is not drawn leaves its fields at zero, so moving a hidden pointer does not
    // change the signature.
    s.pointerDrawn = withPointer && pointer.visible;
    if (s.pointerDrawn) {
        s.pointerX = pointer.x;
        s.pointerY = pointer.y;
        s.pointerInText = pointer.textMode;
    }
    return s;
}

static PictureSize RenderLines(uint32_t* rgb, uint64_t timeNs, bool withPointer, int firstLine, int lastLine) {
    FrameSize size = VgaFrameSize();
    firstLine = std::max(firstLine, 0);
    lastLine = std::min(lastLine, size.height - 1);
    VgaRenderLines(rgb, timeNs, firstLine, lastLine);
    // Clamping can leave lastLine below firstLine, and then no rows go through the phosphor step.
    if (lastLine >= firstLine)
        ShowInPhosphor(rgb + static_cast<size_t>(firstLine) * size.width,
                       static_cast<size_t>(size.width) * (lastLine - firstLine + 1));
    if (withPointer)
        DrawPointer(rgb, size.width, size.height, MousePointerState(), MouseDriverRange(), firstLine, lastLine);
    return {size.width, size.height};
}

PictureSize RenderPicture(uint32_t* rgb, uint64_t timeNs, bool withPointer) {
    return RenderLines(rgb, timeNs, withPointer, 0, VgaFrameSize().height - 1);
}

PictureSize RenderTimedRows(uint32_t* rgb, uint64_t timeNs, bool withPointer, RowSpan& redrawn) {
    TimedLook look = VgaTimedLook(timeNs);
    int height = VgaFrameSize().height;
    // An empty timed row range falls back to a full render, with every row reported as redrawn.
    if (look.lastLine < look.firstLine) {
        redrawn = {0, height - 1};
        return RenderPicture(rgb, timeNs, withPointer);
    }
    // Clamped like RenderLines' own range, so redrawn names only rows inside the frame.
    redrawn = {std::max(look.firstLine, 0), std::min(look.lastLine, height - 1)};
    return RenderLines(rgb, timeNs, withPointer, look.firstLine, look.lastLine);
}
