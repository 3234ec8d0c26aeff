#include "host/web/web_display.h"

#include "host/web/page_bridge.h"
#include "machine/vga/vga.h"

namespace {

// The canvas takes RGBA bytes; only the rows that changed are converted.
void ShowRows(WebRun& run, RowSpan rows) {
    const FramePresenter& picture = run.picture;
    int width = picture.shownSize.width;
    size_t from = static_cast<size_t>(rows.first) * width;
    size_t count = static_cast<size_t>(rows.last - rows.first + 1) * width;
    for (size_t i = 0; i < count; ++i) {
        uint32_t pixel = picture.shown[from + i];
        uint8_t* out = run.rgba.data() + (from + i) * 4;
        out[0] = static_cast<uint8_t>(pixel >> 16);
        out[1] = static_cast<uint8_t>(pixel >> 8);
        out[2] = static_cast<uint8_t>(pixel);
        out[3] = 0xFF;
    }
    PageShowFrame(run.rgba.data(), width, picture.shownSize.height, rows.first, rows.last - rows.first + 1);
}

}  // namespace

void StartDisplay(WebRun& run) {
    StartPresenter(run.picture, {});
    run.rgba.assign(kVgaMaxFramePixels * 4, 0);
}

void TakeFrame(WebRun& run, uint64_t timeNs, bool withPointer) {
    PictureSignature before = run.picture.shownSignature;
    FrameUpdate update = TakePicture(run.picture, timeNs, withPointer, false);
    // A picture that changed by more than a blink may be moving: the clock
    // keeps to every retrace for a while (see web_clock).
    PictureSignature untimed = run.picture.shownSignature;
    untimed.timedLook = before.timedLook;
    if (!(untimed == before)) run.lastPictureWallNs = PageWallNs();
    if (update.rows.last >= update.rows.first) ShowRows(run, update.rows);
}
