// Writing to the text screen: straight into the text buffer (B800h, or
// B000h on a monochrome card) with the attribute, or through the BIOS
// teletype when direct video is off.
#include <vector>

#include "machine/bios/bios.h"
#include "machine/bios/bios_data.h"
#include "machine/machine.h"
#include "machine/runtime/stop.h"
#include "platform/console/console.h"
#include "platform/console/console_state.h"

namespace {

// Each text row is 80 cells wide, whatever the window's edges.
constexpr int kScreenColumns = 80;
constexpr uint8_t kBell = 0x07, kBackspace = 0x08, kLineFeed = 0x0A, kCarriageReturn = 0x0D;

// Each cell is two bytes, character then attribute; column 3 of row 2 is at (2 * 80 + 3) * 2 =
// 326.
uint16_t CellOffset(int column, int row) { return static_cast<uint16_t>((row * kScreenColumns + column) * 2); }

// Blanks columns fromColumn to toColumn of one row, both included, with spaces in the given
// attribute, in a single copy; when fromColumn is past toColumn nothing is written.
void FillRow(int row, int fromColumn, int toColumn, uint8_t attribute) {
    std::vector<uint8_t> cells;
    for (int c = fromColumn; c <= toColumn; ++c) {
        cells.push_back(' ');
        cells.push_back(attribute);
    }
    if (!cells.empty()) CopyToMemory(Console().textSegment, CellOffset(fromColumn, row), cells.data(), cells.size());
}

// Moves each window row up by one through a buffer one window-width long, so cells left and right
// of the window stay as they are; the bottom row is then blanked in the current attribute, and a
// one-row window only gets blanked.
void ScrollWindowUp() {
    const ConsoleState& s = Console();
    size_t bytes = static_cast<size_t>(s.windowRight - s.windowLeft + 1) * 2;
    std::vector<uint8_t> line(bytes);
    for (int row = s.windowTop; row < s.windowBottom; ++row) {
        CopyFromMemory(line.data(), Console().textSegment, CellOffset(s.windowLeft, row + 1), bytes);
        CopyToMemory(Console().textSegment, CellOffset(s.windowLeft, row), line.data(), bytes);
    }
    FillRow(s.windowBottom, s.windowLeft, s.windowRight, s.attribute);
}

// The cursor while a string is written; put back into the BIOS at the end.
struct Cursor {
    int column, row;
};

// Past the bottom the cursor stays on the bottom row and the window scrolls instead.
void NextLine(Cursor& at) {
    const ConsoleState& s = Console();
    if (++at.row > s.windowBottom) {
        at.row = s.windowBottom;
        ScrollWindowUp();
    }
}

// Only these four control codes move the cursor without writing; every other byte, tab included,
// is stored as a glyph. Backspace stops at the left edge and erases nothing.
void PutDirect(Cursor& at, uint8_t c) {
    const ConsoleState& s = Console();
    switch (c) {
        case kCarriageReturn: at.column = s.windowLeft; return;
        case kLineFeed: NextLine(at); return;
        case kBackspace:
            if (at.column > s.windowLeft) --at.column;
            return;
        case kBell: return;  // the speaker's beep is not modelled
        default: break;
    }
    uint8_t cell[2] = {c, s.attribute};
    CopyToMemory(Console().textSegment, CellOffset(at.column, at.row), cell, 2);
    // Writing in the window's last column wraps to its left edge on the next line, scrolling when
    // that is past the bottom.
    if (++at.column > s.windowRight) {
        at.column = s.windowLeft;
        NextLine(at);
    }
}

void PutTeletype(uint8_t c) {
    Registers regs;
    regs.ax = ServiceAx(kVideoTeletype, c);
    // BH, the page, gets 0 and BL the attribute's low four bits; the BIOS moves, wraps and scrolls
    // the cursor itself.
    regs.bx = Console().attribute & 0x0F;
    Intr(kVideoService, regs);
}

}  // namespace

void FindTextSegment() {
    constexpr uint8_t kMonochromeText = 0x07;
    constexpr uint16_t kMonochromeSegment = 0xB000;
    // Only mode 7 counts as monochrome; every other mode uses the colour segment.
    bool mono = PeekByte(kBiosDataSegment, kBdaVideoMode) == kMonochromeText;
    Console().textSegment = mono ? kMonochromeSegment : kColourTextSegment;
}

void WriteString(const std::string& text) {
    NoteConsoleOutput(text);
    if (!directVideo) {
        for (char c : text) PutTeletype(static_cast<uint8_t>(c));
        return;
    }
    // Direct writes work on a local copy of the BIOS cursor, read once and placed once at the end,
    // rather than moving the BIOS cursor per character.
    Cursor at;
    ReadCursor(at.column, at.row);
    for (char c : text) PutDirect(at, static_cast<uint8_t>(c));
    PlaceCursor(at.column, at.row);
}

void WriteChar(uint8_t character) { WriteString(std::string(1, static_cast<char>(character))); }

void WriteNumber(long value, int width) {
    std::string digits = std::to_string(value);
    // Right-aligns in width columns with spaces, the minus sign counting towards it: -5 in width 3
    // becomes " -5"; a longer number is written whole.
    if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<size_t>(width) - digits.size(), ' ');
    WriteString(digits);
}

void WriteLineEnd() { WriteString("\r\n"); }

void WriteLine(const std::string& text) { WriteString(text + "\r\n"); }

// Only the window is blanked, in the current attribute, and the cursor goes to its top left
// corner.
void ClearScreen() {
    const ConsoleState& s = Console();
    for (int row = s.windowTop; row <= s.windowBottom; ++row) FillRow(row, s.windowLeft, s.windowRight, s.attribute);
    PlaceCursor(s.windowLeft, s.windowTop);
    NoteConsoleCleared();
}

// Blanks from the cursor's column to the window's right edge of the cursor's row; the cursor does
// not move.
void ClearToEndOfRow() {
    int column, row;
    ReadCursor(column, row);
    FillRow(row, column, Console().windowRight, Console().attribute);
}
