// The text cursor: its shape (01h), position (02h) and query (03h). The
// BIOS keeps eight positions, one per page, and the shape as a program
// gave it; the hardware cursor follows the active page.

#include "machine/bios/bios.h"
#include "machine/bios/bios_data.h"
#include "machine/bios/int10_video.h"
#include "machine/vga/vga.h"

static constexpr uint8_t kEmulationOff = 0x01;  // video control bit: take shapes as given
static constexpr uint8_t kShapeHidden = 0x20;   // start line bits 6-5 = 01: no cursor
static constexpr int kCgaCellLines = 8;

// Shapes are often given for the CGA's 8-line cell; on a taller cell the
// bottom lines stay at the bottom (an underline stays an underline) and
// the rest scale with the height.
static uint8_t EmulatedLine(int line, int charHeight) {
    if (line >= kCgaCellLines - 2) return static_cast<uint8_t>(charHeight - (kCgaCellLines - line) - 1);
    return static_cast<uint8_t>(line * charHeight / kCgaCellLines);
}

void ApplyCursorShape() {
    uint16_t shape = BdaWord(kBdaCursorShape);
    uint8_t start = shape >> 8;
    uint8_t end = shape & 0xFF;
    bool hidden = (start & 0x60) == kShapeHidden;
    start &= 0x1F;
    end &= 0x1F;
    int charHeight = BdaByte(kBdaCharHeight);
    // The monochrome card's BIOS takes shapes as given.
    bool mono = VgaAdapterKind() == AdapterKind::Hercules;
    bool emulate = !mono && (BdaByte(kBdaVideoControl) & kEmulationOff) == 0 && charHeight > kCgaCellLines &&
                   start < kCgaCellLines && end < kCgaCellLines;
    if (emulate) {
        start = EmulatedLine(start, charHeight);
        end = EmulatedLine(end, charHeight);
    }
    VgaSetCursorShape(hidden ? (start | kShapeHidden) : start, end);
}

CursorPosition CursorOf(uint8_t page) {
    uint16_t word = BdaWord(kBdaCursorPositions + 2 * (page & 7));
    return {static_cast<uint8_t>(word & 0xFF), static_cast<uint8_t>(word >> 8)};
}

void PlaceCursor(uint8_t page, CursorPosition at) {
    page &= 7;
    SetBdaWord(kBdaCursorPositions + 2 * page, static_cast<uint16_t>((at.row << 8) | at.column));
    VgaModeInfo info = CurrentModeInfo();
    if (page != ActivePage() || info.layout != PixelLayout::Text) return;
    uint16_t cell = static_cast<uint16_t>(BdaWord(kBdaPageStart) / 2 + at.row * info.columns + at.column);
    VgaSetCursorAddress(cell);
}

void SetCursorShape(Registers& regs) {
    SetBdaWord(kBdaCursorShape, regs.cx);
    ApplyCursorShape();
}

void SetCursorPosition(Registers& regs) { PlaceCursor(regs.bh(), {regs.dl(), regs.dh()}); }

void GetCursorPosition(Registers& regs) {
    CursorPosition at = CursorOf(regs.bh());
    regs.setDh(at.row);
    regs.setDl(at.column);
    regs.cx = BdaWord(kBdaCursorShape);
}
