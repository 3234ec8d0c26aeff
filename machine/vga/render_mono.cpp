// The monochrome card's picture, in grey levels (the host gives them the
// phosphor's colour). Text: mode 7's attributes, normal, intense,
// underline, reverse, hidden, and blink when the mode control enables it;
// cells of 9 pixels whose ninth column repeats the eighth for C0h-DFh.
// Graphics: a bit per pixel, scan lines taken in turn from the banks.

#include <algorithm>

#include "machine/vga/render.h"
#include "machine/vga/vga_bios.h"

namespace {

// Grey levels: kNormal for ordinary foreground and reverse background, kIntense for intensity bit
// 3, brightened reverse and every lit graphics pixel.
constexpr uint32_t kBlack = 0x000000, kNormal = 0xAAAAAA, kIntense = 0xFFFFFF;
constexpr int kCellWidth = 9;
constexpr uint8_t kFirstLineGraphic = 0xC0, kLastLineGraphic = 0xDF;

struct CellLook {
    uint32_t foreground, background;
    bool underline;
};

// Examples: 70h gives a black glyph on normal grey; 01h gives a normal underlined glyph; 09h the
// same intense; 00h and 08h leave both black, so the cell is hidden; 77h gives a normal glyph on
// black.
CellLook LookOf(uint8_t attr, bool blinkEnabled, bool blinkVisible) {
    uint8_t fg = attr & 0x07, bg = (attr >> 4) & 0x07;
    bool intense = (attr & 0x08) != 0;
    bool blinking = blinkEnabled && (attr & 0x80);
    CellLook look{kBlack, kBlack, false};
    if (bg == 0x07 && fg == 0) {
        // Reverse: with blinking off, bit 7 brightens the background.
        look.background = (!blinkEnabled && (attr & 0x80)) ? kIntense : kNormal;
    } else if (fg != 0) {
        look.foreground = intense ? kIntense : kNormal;
        look.underline = fg == 0x01 && bg == 0;
    }
    // In the hidden blink phase the glyph takes the background colour and loses its underline.
    if (blinking && !blinkVisible) {
        look.foreground = look.background;
        look.underline = false;
    }
    return look;
}

void RenderMonoText(const VgaState& v, uint64_t frame, uint32_t* rgb, Lines lines) {
    const uint8_t* font = VgaRomFont(14);
    int charHeight = (v.crtc[kCrtcMaxScanLine] & 0x1F) + 1;
    uint32_t columns = v.crtc[kMonoHorizontalDisplayed];
    uint32_t start = CrtcWord(v, kCrtcStartHigh);
    uint32_t cursor = CrtcWord(v, kCrtcCursorHigh);
    int cursorFirst = v.crtc[kCrtcCursorStart] & 0x1F, cursorLast = v.crtc[kCrtcCursorEnd] & 0x1F;
    // The cursor shows for 8 frames and hides for 8, while blink phases last 16 frames each.
    bool cursorShown = (v.crtc[kCrtcCursorStart] & 0x60) != kCursorOff && ((frame >> 3) & 1) == 0;
    bool blinkEnabled = (v.mono.modeControl & kMonoBlink) != 0;
    bool blinkVisible = ((frame >> 4) & 1) == 0;
    int width = v.timing.width, height = v.timing.height;
    for (int y = std::max(0, lines.first); y <= std::min(height - 1, lines.last); ++y) {
        int line = y % charHeight;
        uint32_t* out = rgb + y * width;
        std::fill(out, out + width, kBlack);
        // Only whole 9-pixel cells are drawn, so a 720-pixel picture holds at most 80 columns.
        for (uint32_t c = 0; c < columns && static_cast<int>(c + 1) * kCellWidth <= width; ++c) {
            // The mask keeps the cell inside 16K cells, 32 KiB, so cell * 2 + 1 never leaves the
            // first page.
            uint32_t cell = (start + (y / charHeight) * columns + c) & 0x3FFF;
            uint8_t ch = v.planes[0][cell * 2], attr = v.planes[0][cell * 2 + 1];
            CellLook look = LookOf(attr, blinkEnabled, blinkVisible);
            // The ROM font has 14 rows per glyph; taller cells show their extra lines as
            // background.
            uint8_t bits = line < 14 ? font[ch * 14 + line] : 0;
            bool lit9 = ch >= kFirstLineGraphic && ch <= kLastLineGraphic && (bits & 0x01);
            bool solid = look.underline && line == charHeight - 1;
            uint32_t* px = out + c * kCellWidth;
            for (int k = 0; k < 8; ++k) px[k] = (solid || (bits & (0x80 >> k))) ? look.foreground : look.background;
            px[8] = (solid || lit9) ? look.foreground : look.background;
            // The cursor paints all 9 columns in normal grey, over glyph, underline and attribute
            // alike.
            if (cursorShown && cell == cursor && line >= cursorFirst && line <= cursorLast)
                std::fill(px, px + kCellWidth, kNormal);
        }
    }
}

void RenderMonoGraphics(const VgaState& v, uint32_t* rgb) {
    uint32_t page = (v.mono.modeControl & kMonoPageOne) ? kMonoPageBytes : 0;
    uint32_t rowBytes = v.crtc[kMonoHorizontalDisplayed] * 2u;
    uint32_t banks = (v.crtc[kCrtcMaxScanLine] & 0x1F) + 1u;
    int width = v.timing.width, height = v.timing.height;
    for (int y = 0; y < height; ++y) {
        // Scan line y comes from bank y % banks, row y / banks; with 4 banks and 90-byte rows, y =
        // 5 reads bank 1 at offset 90.
        uint32_t row = (y % banks) * kMonoBankBytes + (y / banks) * rowBytes;
        uint32_t* out = rgb + y * width;
        for (int x = 0; x < width; ++x) {
            // The mask wraps reads within the chosen page.
            uint8_t byte = v.planes[0][page + ((row + x / 8) & (kMonoPageBytes - 1))];
            out[x] = (byte & (0x80 >> (x & 7))) ? kIntense : kBlack;
        }
    }
}

}  // namespace

void RenderMono(const VgaState& v, uint64_t frame, uint32_t* rgb, Lines lines) {
    // Display off blacks the whole picture, whatever lines were asked for.
    if (!(v.mono.modeControl & kMonoDisplayOn)) {
        std::fill(rgb, rgb + v.timing.width * v.timing.height, kBlack);
        return;
    }
    // MonoIsTextMode reads the global adapter state, not v.
    if (MonoIsTextMode())
        RenderMonoText(v, frame, rgb, lines);
    else
        RenderMonoGraphics(v, rgb);
}
