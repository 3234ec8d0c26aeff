// A live host asks at every retrace whether the picture changed. In text
// modes time alone changes it through the blink; but most text screens
// show no cursor and no blinking character, and rendering them again at
// every blink phase would be most of what an idle window costs.

#include <algorithm>

#include "machine/vga/render.h"
#include "machine/vga/vga.h"
#include "machine/vga/vga_registers.h"

namespace {

struct TextScreen {
    uint32_t start, columns, cells, addressMask;
    int charHeight;
    bool cursorOn, blinkOn;
    uint32_t cursor;
    int cursorFirst, cursorLast;
    const uint8_t* attributes;  // the attribute of cell i at attributes[i * attributeStride]
    int attributeStride;
};

TextScreen ColourTextScreen(const VgaState& v) {
    TextScreen s;
    s.charHeight = (v.crtc[kCrtcMaxScanLine] & 0x1F) + 1;
    s.columns = v.crtc[kCrtcOffset] * 2u;
    uint32_t rows = (v.timing.height + s.charHeight - 1) / s.charHeight;
    s.start = DisplayStart(v);
    s.cells = rows * s.columns;  // the columns beyond the picture are few and harmless to count
    s.addressMask = 0xFFFF;
    s.cursorOn = (v.crtc[kCrtcCursorStart] & kCursorOff) == 0;
    s.blinkOn = (v.attribute[kAttrModeControl] & kModeBlink) != 0;
    s.cursor = CrtcWord(v, kCrtcCursorHigh);
    s.cursorFirst = v.crtc[kCrtcCursorStart] & 0x1F;
    s.cursorLast = v.crtc[kCrtcCursorEnd] & 0x1F;
    s.attributes = v.planes[1].data();
    s.attributeStride = 1;
    return s;
}

TextScreen MonoTextScreen(const VgaState& v) {
    TextScreen s;
    s.charHeight = (v.crtc[kCrtcMaxScanLine] & 0x1F) + 1;
    uint32_t rows = (v.timing.height + s.charHeight - 1) / s.charHeight;
    s.start = CrtcWord(v, kCrtcStartHigh);
    s.columns = v.crtc[kMonoHorizontalDisplayed];
    s.cells = rows * s.columns;
    s.addressMask = 0x3FFF;
    s.cursorOn = (v.crtc[kCrtcCursorStart] & 0x60) != kCursorOff;
    s.blinkOn = (v.mono.modeControl & kMonoBlink) != 0;
    s.cursor = CrtcWord(v, kCrtcCursorHigh);
    s.cursorFirst = v.crtc[kCrtcCursorStart] & 0x1F;
    s.cursorLast = v.crtc[kCrtcCursorEnd] & 0x1F;
    s.attributes = v.planes[0].data() + 1;
    s.attributeStride = 2;
    return s;
}

constexpr uint32_t kNone = ~0u;

// The cell the cursor is seen in, or kNone.
uint32_t CursorCell(const TextScreen& s) {
    if (!s.cursorOn || s.cursorFirst > s.cursorLast || s.cursorFirst >= s.charHeight) return kNone;
    uint32_t cell = (s.cursor - s.start) & s.addressMask;
    return cell < s.cells ? cell : kNone;
}

// The first and the last cell that blinks, or kNone.
void BlinkingCells(const TextScreen& s, uint32_t& first, uint32_t& last) {
    first = last = kNone;
    if (!s.blinkOn) return;
    for (uint32_t i = 0; i < s.cells; ++i) {
        if (!(s.attributes[((s.start + i) & s.addressMask) * s.attributeStride] & 0x80)) continue;
        if (first == kNone) first = i;
        last = i;
    }
}

void TakeInRows(const TextScreen& s, uint32_t firstCell, uint32_t lastCell, TimedLook& look) {
    int first = static_cast<int>(firstCell / s.columns) * s.charHeight;
    int last = static_cast<int>(lastCell / s.columns + 1) * s.charHeight - 1;
    if (look.lastLine < look.firstLine) {
        look.firstLine = first;
        look.lastLine = last;
        return;
    }
    look.firstLine = std::min(look.firstLine, first);
    look.lastLine = std::max(look.lastLine, last);
}

}  // namespace

TimedLook VgaTimedLook(uint64_t timeNs) {
    const VgaState& v = Vga();
    TimedLook look;
    if (!VgaIsTextMode() || ScreenBlanked(v)) return look;
    TextScreen s = v.kind == AdapterKind::Hercules ? MonoTextScreen(v) : ColourTextScreen(v);
    if (s.columns == 0) return look;
    uint64_t frame = FrameNumber(timeNs);
    uint32_t cursor = CursorCell(s);
    if (cursor != kNone) {
        look.phase |= 1 + ((frame >> 3) & 1);
        TakeInRows(s, cursor, cursor, look);
    }
    uint32_t firstBlinking, lastBlinking;
    BlinkingCells(s, firstBlinking, lastBlinking);
    if (firstBlinking != kNone) {
        look.phase |= (1 + ((frame >> 4) & 1)) << 2;
        TakeInRows(s, firstBlinking, lastBlinking, look);
    }
    return look;
}
