// What the lister shows: 24 text rows, the status bar, the cursor.
#include <algorithm>

#include "machine/bios/bios.h"
#include "machine/machine.h"
#include "platform/console/console.h"
#include "reader/shell/mouse_services.h"
#include "reader/viewers/lister_state.h"

namespace {

constexpr uint16_t kSetCursorShape = ServiceAx(kVideoSetCursorShape);
constexpr uint16_t kReadCursor = ServiceAx(kVideoGetCursorPosition);
constexpr uint8_t kCursorOffBit = 0x20;  // in the start line: no cursor

constexpr int kScreenColumns = 80;
constexpr int kStatusRow = 25;
constexpr uint8_t kFullBlock = 219;
constexpr int kShownChars = 79;  // column 80 stays blank

void SetCursorShape(uint8_t start, uint8_t end) {
    Registers regs;
    regs.ax = kSetCursorShape;
    // CH holds the start scan line and CL the end line.
    regs.cx = static_cast<uint16_t>((start << 8) | end);
    Intr(kVideoService, regs);
}

std::string VisiblePart(const TextLine& line) {
    int from = lister.firstColumn - 1;
    // A line scrolled fully out to the left shows as an empty row.
    if (from >= line.length) return {};
    // With firstColumn 5 and a 100-character line, the row shows text[4] onward, min(96, 79) = 79
    // characters.
    return std::string(line.text + from, std::min(line.length - from, kShownChars));
}

}  // namespace

void SetTextColors(uint8_t foreground, uint8_t background) {
    // The foreground goes in the low nibble and the background in the high one, so 14 on 1 gives
    // 0x1E.
    SetTextAttribute(static_cast<uint8_t>(foreground + 16 * background));
}

uint8_t BodyAttribute() { return lister.listerColour; }
// Swaps the nibbles of the body colour, so 0x1E becomes 0xE1.
uint8_t BarAttribute() { return static_cast<uint8_t>((lister.listerColour << 4) | (lister.listerColour >> 4)); }

// A second hide must not overwrite the shape saved by the first.
void HideTextCursor() {
    if (listerKeeps.cursorHidden) return;
    Registers regs;
    regs.ax = kReadCursor;
    regs.bx = 0;
    Intr(kVideoService, regs);
    // The shape the BIOS reports is saved so RestoreTextCursor can set it back, and the end line
    // is kept in the hidden shape.
    listerKeeps.cursorStart = regs.ch();
    listerKeeps.cursorEnd = regs.cl();
    SetCursorShape(kCursorOffBit, regs.cl());
    listerKeeps.cursorHidden = true;
}

void RestoreTextCursor() {
    // Only a hidden cursor is restored, so a call without a hide changes nothing.
    if (!listerKeeps.cursorHidden) return;
    SetCursorShape(listerKeeps.cursorStart, listerKeeps.cursorEnd);
    listerKeeps.cursorHidden = false;
}

// The bar is written into video memory cell by cell, so that its last cell
// does not scroll the screen.
void DrawStatusBar() {
    // Row 25 starts at byte (24 * 80) * 2 = 3840; only the character bytes are written and the
    // attribute bytes stay as they were.
    for (int column = 0; column < kScreenColumns; ++column)
        PokeByte(kColourTextSegment, static_cast<uint16_t>(((kStatusRow - 1) * kScreenColumns + column) * 2),
                 kFullBlock);
    // The high and low nibbles of the body colour swap roles here, which gives the same attribute
    // as BarAttribute.
    SetTextColors(lister.listerColour >> 4, lister.listerColour & 0x0F);
    GoToColumnRow(70, kStatusRow);
    WriteString("ESC - Ende");
    SetTextAttribute(BodyAttribute());
}

void RedrawLister() {
    if (listerKeeps.mousePresent) MouseCall(kMouseHide);
    SetTextAttribute(BodyAttribute());
    const TextLine* line = lister.topLine;
    for (int row = 1; row <= kListRows; ++row) {
        GoToColumnRow(1, row);
        // Rows past the file's last line are only cleared.
        if (line) {
            WriteString(VisiblePart(*line));
            line = line->next;
        }
        ClearToEndOfRow();
    }
    int32_t scrollable = lister.lineCount - kListRows;
    // With 124 lines and topIndex 50, scrollable is 100 and the bar reads 50; a file that fits on
    // one screen reads 0.
    int32_t percent = scrollable <= 0 ? 0 : lister.topIndex * 100 / scrollable;
    SetTextAttribute(BarAttribute());
    GoToColumnRow(2, kStatusRow);
    WriteNumber(percent, 4);
    WriteString(" %  ");
    SetTextAttribute(BodyAttribute());
    if (listerKeeps.mousePresent) MouseCall(kMouseShow);
}
