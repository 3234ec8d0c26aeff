// A live host asks at every retrace whether the picture changed. In text
// modes time alone changes it through the blink; but most text screens
// show no cursor and no blinking character, and rendering them again at
// every blink phase would be most of what an idle window costs.

#include "machine/vga/render.h"
#include "machine/vga/vga.h"
#include "machine/vga/vga_registers.h"

namespace {

struct TextScreen {
    uint32_t start, cells, addressMask;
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
    uint32_t columns = v.crtc[kCrtcOffset] * 2u;
    uint32_t rows = (v.timing.height + s.charHeight - 1) / s.charHeight;
    s.start = DisplayStart(v);
    s.cells = rows * columns;  // the columns beyond the picture are few and harmless to count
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
    s.cells = rows * v.crtc[kMonoHorizontalDisplayed];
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

bool CursorSeen(const TextScreen& s) {
    if (!s.cursorOn || s.cursorFirst > s.cursorLast || s.cursorFirst >= s.charHeight) return false;
    return ((s.cursor - s.start) & s.addressMask) < s.cells;
}

bool BlinkingCellSeen(const TextScreen& s) {
    if (!s.blinkOn) return false;
    for (uint32_t i = 0; i < s.cells; ++i)
        if (s.attributes[((s.start + i) & s.addressMask) * s.attributeStride] & 0x80) return true;
    return false;
}

}  // namespace

uint32_t VgaTimedLook(uint64_t timeNs) {
    const VgaState& v = Vga();
    if (!VgaIsTextMode()) return 0;
    TextScreen s = v.kind == AdapterKind::Hercules ? MonoTextScreen(v) : ColourTextScreen(v);
    uint64_t frame = FrameNumber(timeNs);
    uint32_t look = 0;
    if (CursorSeen(s)) look |= 1 + ((frame >> 3) & 1);
    if (BlinkingCellSeen(s)) look |= (1 + ((frame >> 4) & 1)) << 2;
    return look;
}
