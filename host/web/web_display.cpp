#include "host/web/web_display.h"

#include <cstring>

#include "host/common/capture.h"
#include "host/sdl/pointer_overlay.h"
#include "host/web/page_bridge.h"
#include "machine/mouse/mouse.h"
#include "machine/vga/vga.h"

namespace {

struct RowSpan {
    int first = 0, last = -1;  // rows that differ, both included; empty when last < first
};

// A blinking cursor changes one text row: only that row goes to the canvas.
RowSpan ChangedRows(const WebRun& run) {
    int width = run.frameSize.width, height = run.frameSize.height;
    if (width != run.shownSize.width || height != run.shownSize.height) return {0, height - 1};
    size_t rowBytes = static_cast<size_t>(width) * sizeof(uint32_t);
    auto same = [&](int row) {
        size_t at = static_cast<size_t>(row) * width;
        return std::memcmp(run.frame.data() + at, run.shown.data() + at, rowBytes) == 0;
    };
    RowSpan span;
    while (span.first < height && same(span.first)) ++span.first;
    if (span.first == height) return {};
    span.last = height - 1;
    while (span.last > span.first && same(span.last)) --span.last;
    return span;
}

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
    FrameSize size = VgaFrameSize();
    run.frameSize = {size.width, size.height};
    VgaRenderFrame(run.frame.data(), timeNs);
    ShowInPhosphor(run.frame.data(), static_cast<size_t>(size.width) * size.height);
    if (withPointer) DrawPointer(run.frame.data(), size.width, size.height, MousePointerState(), MouseDriverRange());
    RowSpan rows = ChangedRows(run);
    if (rows.last >= rows.first) ShowRows(run, rows);
}
