#include "host/sdl/picture_signature.h"

#include "machine/machine.h"
#include "machine/mouse/mouse.h"
#include "machine/vga/vga.h"

PictureSignature SignatureAt(uint64_t timeNs, bool withPointer) {
    PictureSignature s;
    s.displayChanges = DisplayChangeCount();
    // The cursor blinks every 8 frames, blinking characters every 16.
    if (VgaIsTextMode()) s.blinkPhase = VgaFrameNumber(timeNs) >> 3;
    MousePointer pointer = MousePointerState();
    s.pointerDrawn = withPointer && pointer.visible;
    if (s.pointerDrawn) {
        s.pointerX = pointer.x;
        s.pointerY = pointer.y;
    }
    return s;
}
