// Scrolling a window of the active page up (06h) or down (07h), in text
// modes cell by cell through the text window (B800h, B000h in mode 7), in graphics modes pixel
// row by pixel row, the blank part filled with BH (an attribute, or a
// colour in graphics).

#include "machine/bios/bios.h"
#include "machine/bios/bios_data.h"
#include "machine/bios/int10_video.h"
#include "machine/core/memory.h"

static constexpr uint32_t kTextWindow = 0xB8000;
static constexpr uint32_t kMonoTextWindow = 0xB0000;
static constexpr uint8_t kMonoText = 0x07;

uint32_t TextCellAddress(uint8_t page, int row, int column) {
    uint32_t pageStart = page * static_cast<uint32_t>(BdaWord(kBdaPageSize));
    uint32_t window = BdaByte(kBdaVideoMode) == kMonoText ? kMonoTextWindow : kTextWindow;
    return window + ((pageStart + (row * BdaWord(kBdaScreenColumns) + column) * 2) & 0x7FFF);
}

static void CopyTextRow(uint8_t page, int from, int to, int left, int right) {
    for (int c = left; c <= right; ++c) {
        uint32_t source = TextCellAddress(page, from, c);
        uint32_t target = TextCellAddress(page, to, c);
        RawWriteByte(target, RawReadByte(source));
        RawWriteByte(target + 1, RawReadByte(source + 1));
    }
}

static void BlankTextRow(uint8_t page, int row, int left, int right, uint8_t attribute) {
    for (int c = left; c <= right; ++c) {
        uint32_t cell = TextCellAddress(page, row, c);
        RawWriteByte(cell, ' ');
        RawWriteByte(cell + 1, attribute);
    }
}

// Character rows in pixels: the rows of one character row, left to right.
static void CopyPixelRow(const VgaModeInfo& info, int from, int to, int left, int right) {
    for (int line = 0; line < info.charHeight; ++line)
        for (int x = left * 8; x < (right + 1) * 8; ++x)
            VgaPutPixel(x, to * info.charHeight + line, VgaGetPixel(x, from * info.charHeight + line));
}

static void BlankPixelRow(const VgaModeInfo& info, int row, int left, int right, uint8_t colour) {
    if (info.layout == PixelLayout::Planar) colour &= 0x0F;
    for (int line = 0; line < info.charHeight; ++line)
        for (int x = left * 8; x < (right + 1) * 8; ++x) VgaPutPixel(x, row * info.charHeight + line, colour);
}

static void MoveRow(const VgaModeInfo& info, uint8_t page, int from, int to, int left, int right) {
    if (info.layout == PixelLayout::Text)
        CopyTextRow(page, from, to, left, right);
    else
        CopyPixelRow(info, from, to, left, right);
}

static void BlankRow(const VgaModeInfo& info, uint8_t page, int row, int left, int right, uint8_t blank) {
    if (info.layout == PixelLayout::Text)
        BlankTextRow(page, row, left, right, blank);
    else
        BlankPixelRow(info, row, left, right, blank);
}

void ScrollWindow(uint8_t page, int top, int left, int bottom, int right, int lines, uint8_t blank) {
    VgaModeInfo info = CurrentModeInfo();
    if (bottom >= info.rows) bottom = info.rows - 1;
    if (right >= info.columns) right = info.columns - 1;
    if (top > bottom || left > right) return;
    int height = bottom - top + 1;
    int distance = lines < 0 ? -lines : lines;
    if (distance == 0 || distance > height) distance = height;
    for (int i = 0; i < height; ++i) {
        // Up: rows are taken from below, top first; down: from above, bottom first.
        int row = lines >= 0 ? top + i : bottom - i;
        int source = lines >= 0 ? row + distance : row - distance;
        if (source >= top && source <= bottom)
            MoveRow(info, page, source, row, left, right);
        else
            BlankRow(info, page, row, left, right, blank);
    }
}

void ScrollUp(Registers& regs) {
    ScrollWindow(ActivePage(), regs.ch(), regs.cl(), regs.dh(), regs.dl(), regs.al(), regs.bh());
}

void ScrollDown(Registers& regs) {
    int lines = regs.al() == 0 ? 0 : -regs.al();
    ScrollWindow(ActivePage(), regs.ch(), regs.cl(), regs.dh(), regs.dl(), lines, regs.bh());
}
