/*
 * Describes and draws the picture the window shows at a machine time; the signature gathers the
 * display's change count, the VGA's timed look and the drawn pointer, the things that change what
 * is drawn.
 */
#include "host/sdl/picture_signature.h"

#include "host/common/capture.h"
#include "host/sdl/pointer_overlay.h"
#include "machine/machine.h"
#include "machine/mouse/mouse.h"
#include "machine/vga/vga.h"

PictureSignature SignatureAt(uint64_t timeNs, bool withPointer) {
    PictureSignature s;
    s.displayChanges = DisplayChangeCount();
    s.timedLook = VgaTimedLook(timeNs);
    MousePointer pointer = MousePointerState();
    s.pointerDrawn = withPointer && pointer.visible;
    if (s.pointerDrawn) {
        s.pointerX = pointer.x;
        s.pointerY = pointer.y;
    }
    return s;
}

PictureSize RenderPicture(uint32_t* rgb, uint64_t timeNs, bool withPointer) {
    FrameSize size = VgaFrameSize();
    VgaRenderFrame(rgb, timeNs);
    // Tinted before the pointer is drawn, so the pointer keeps its own colours.
    ShowInPhosphor(rgb, static_cast<size_t>(size.width) * size.height);
    if (withPointer) DrawPointer(rgb, size.width, size.height, MousePointerState(), MouseDriverRange());
    return {size.width, size.height};
}
