// The text layout: each address holds a character (plane 0) and its
// attribute (plane 1); the glyph rows come from a character-set block in
// plane 2. Cells are 9 pixels wide unless the sequencer asks for 8; the
// ninth column repeats the eighth for the line-graphics characters
// C0h-DFh when the attribute controller enables it, and is background
// otherwise. Blinking characters show for 16 frames and hide for 16, the
// cursor for 8 and 8, as the adapter counts them.

#include <algorithm>

#include "machine/vga/render.h"

static constexpr uint8_t kFirstLineGraphic = 0xC0;
static constexpr uint8_t kLastLineGraphic = 0xDF;

struct TextLayout {
    int cellWidth;
    int charHeight;
    uint32_t columns;
    bool blinkEnabled;
    bool blinkVisible;
    bool lineGraphics;
    uint32_t fontA, fontB;  // plane 2 bases for attribute bit 3 set and clear
    bool cursorShown;
    uint32_t cursorAddress;
    int cursorFirst, cursorLast;
};

static TextLayout LayoutOf(const VgaState& v, uint64_t frame) {
    TextLayout t;
    t.cellWidth = (v.sequencer[kSeqClockingMode] & kClockingEightDots) ? 8 : 9;
    t.charHeight = (v.crtc[kCrtcMaxScanLine] & 0x1F) + 1;
    t.columns = v.crtc[kCrtcOffset] * 2u;
    uint8_t modeControl = v.attribute[kAttrModeControl];
    t.blinkEnabled = (modeControl & kModeBlink) != 0;
    t.blinkVisible = ((frame >> 4) & 1) == 0;
    t.lineGraphics = (modeControl & kModeLineGraphics) != 0;
    uint8_t select = v.sequencer[kSeqCharMapSelect];
    t.fontA = FontBlockBase(((select >> 2) & 3) | ((select >> 3) & 4));
    t.fontB = FontBlockBase((select & 3) | ((select >> 2) & 4));
    uint8_t cursorStart = v.crtc[kCrtcCursorStart];
    t.cursorFirst = cursorStart & 0x1F;
    t.cursorLast = v.crtc[kCrtcCursorEnd] & 0x1F;
    t.cursorShown = (cursorStart & kCursorOff) == 0 && ((frame >> 3) & 1) == 0;
    t.cursorAddress = ((v.crtc[kCrtcCursorHigh] << 8) | v.crtc[kCrtcCursorLow]) & 0xFFFF;
    return t;
}

// One scan line of one cell.
static void DrawCellLine(const VgaState& v, const TextLayout& t, const FrameColours& colours, uint32_t address,
                         int line, uint32_t* out, int pixels) {
    uint8_t ch = v.planes[0][address];
    uint8_t attr = v.planes[1][address];
    uint8_t fg = attr & 0x0F;
    uint8_t bg = t.blinkEnabled ? ((attr >> 4) & 0x07) : (attr >> 4);
    if (t.blinkEnabled && (attr & 0x80) && !t.blinkVisible) fg = bg;
    uint32_t font = (attr & 0x08) ? t.fontA : t.fontB;
    uint8_t bits = v.planes[2][font + ch * kFontGlyphStride + line];
    bool cursorHere = t.cursorShown && address == t.cursorAddress && line >= t.cursorFirst && line <= t.cursorLast;
    uint32_t fgColour = colours.attribute[fg];
    uint32_t bgColour = colours.attribute[bg];
    if (cursorHere) {
        std::fill(out, out + pixels, fgColour);
        return;
    }
    for (int k = 0; k < pixels && k < 8; ++k) out[k] = (bits & (0x80 >> k)) ? fgColour : bgColour;
    if (pixels > 8) {
        bool repeat = t.lineGraphics && ch >= kFirstLineGraphic && ch <= kLastLineGraphic;
        out[8] = (repeat && (bits & 0x01)) ? fgColour : bgColour;
    }
}

void RenderText(const VgaState& v, const FrameColours& colours, uint64_t frame, uint32_t* rgb, Lines lines) {
    TextLayout t = LayoutOf(v, frame);
    int width = v.timing.width;
    int height = v.timing.height;
    uint32_t start = DisplayStart(v);
    for (int y = std::max(0, lines.first); y <= std::min(height - 1, lines.last); ++y) {
        uint32_t rowAddress = start + (y / t.charHeight) * t.columns;
        int line = y % t.charHeight;
        uint32_t* out = rgb + y * width;
        int x = 0;
        for (uint32_t c = 0; c < t.columns && x < width; ++c, x += t.cellWidth) {
            int pixels = std::min(t.cellWidth, width - x);
            DrawCellLine(v, t, colours, (rowAddress + c) & 0xFFFF, line, out + x, pixels);
        }
        if (x < width) std::fill(out + x, out + width, colours.dac[v.attribute[kAttrOverscan]]);
    }
}
