#include "host/web/web_display.h"

#include <cstring>

#include "host/common/capture.h"
#include "host/sdl/changed_rows.h"
#include "host/sdl/pointer_overlay.h"
#include "host/web/page_bridge.h"
#include "machine/mouse/mouse.h"
#include "machine/vga/vga.h"

namespace {

void ShowRows(WebRun& run, RowSpan rows) {
    int width = run.frameSize.width;
    size_t from = static_cast<size_t>(rows.first) * width;
    size_t count = static_cast<size_t>(rows.last - rows.first + 1) * width;
    std::memcpy(run.shown.data() + from, run.frame.data() + from, count * sizeof(uint32_t));
    run.shownSize = run.frameSize;
    for (size_t i = 0; i < count; ++i) {
        uint32_t pixel = run.frame[from + i];
        uint8_t* out = run.rgba.data() + (from + i) * 4;
        out[0] = static_cast<uint8_t>(pixel >> 16);
        out[1] = static_cast<uint8_t>(pixel >> 8);
        out[2] = static_cast<uint8_t>(pixel);
        out[3] = 0xFF;
    }
    PageShowFrame(run.rgba.data(), width, run.frameSize.height, rows.first, rows.last - rows.first + 1);
}

}  // namespace

void StartDisplay(WebRun& run) {
    run.frame.assign(kVgaMaxFramePixels, 0);
    run.shown.assign(kVgaMaxFramePixels, 0);
    run.rgba.assign(kVgaMaxFramePixels * 4, 0);
}

void TakeFrame(WebRun& run, uint64_t timeNs, bool withPointer) {
    // An idle program leaves the picture as it was; rendering it again
    // would be most of what the page costs while nothing happens.
    PictureSignature signature = SignatureAt(timeNs, withPointer);
    if (signature == run.shownSignature) return;
    run.shownSignature = signature;
    PictureSize size = RenderPicture(run.frame.data(), timeNs, withPointer);
    run.frameSize = {size.width, size.height};
    RowSpan rows =
        ChangedRows(run.frame.data(), run.shown.data(), run.frameSize.width, run.frameSize.height,
                    run.frameSize.width == run.shownSize.width && run.frameSize.height == run.shownSize.height);
    if (rows.last >= rows.first) ShowRows(run, rows);
}
