/*
 * Keeps all text-mode dialog state in one record: a stack of saved screens, one per open window,
 * and a list of caption buttons in the order they were added. OpenWindow pushes a heap copy of the
 * whole screen, console window, cursor and attribute, draws a shadow and double frame, and narrows
 * the console window to the frame's inside. CloseWindow pops the copy and puts all of it back.
 * Each saved window notes the last button that existed when it opened, so closing it frees only
 * later buttons. Mouse reads become 1-based cells of the current console window.
 */
#include "reader/charts/dialog_kit.h"

#include <new>

#include "machine/bios/bios.h"
#include "machine/machine.h"
#include "machine/runtime/heap.h"
#include "machine/runtime/program_state.h"
#include "platform/console/console.h"
#include "reader/charts/short_text.h"
#include "reader/shell/mouse_services.h"

namespace {

constexpr int kScreenColumns = 80, kScreenRows = 25;
// Two bytes a cell, character then attribute: 80 × 25 × 2 = 4000 bytes, copied whole for each
// window that opens.
constexpr size_t kScreenBytes = kScreenColumns * kScreenRows * 2;
constexpr uint8_t kShadowAttribute = 0x08;  // dark grey on black
constexpr int kCellUnits = 8;               // mouse driver units per text cell

enum FrameChar : uint8_t {
    kHorizontal = 205,
    kVertical = 186,
    kTopLeft = 201,
    kTopRight = 187,
    kBottomLeft = 200,
    kBottomRight = 188,
};

struct Button {
    uint8_t left, right, row;
    ShortText caption;
    Button* next;
};

// One heap record per open window, linked through previous, with the innermost window on top.
struct SavedWindow {
    uint8_t screen[kScreenBytes];
    uint16_t windowMin, windowMax;
    uint8_t cursorColumn, cursorRow;
    Button* lastButton;
    uint8_t textAttr;
    SavedWindow* previous;
};

struct DialogKitState {
    SavedWindow* windowStack = nullptr;
    Button* buttonFirst = nullptr;
    Button* buttonLast = nullptr;
    uint16_t textMouseButtons = 0;
    int16_t textMouseColumn = 0, textMouseRow = 0;
};

DialogKitState kit;
[[maybe_unused]] const bool kitKept = RegisterProgramState(kit);

// The console window's corners are packed as a 0-based column in the low byte and a 0-based row in
// the high byte; CloseWindow adds 1 to each when it hands them back to SetWindow.
int WindowLeft() { return WindowMin() & 0xFF; }
int WindowTop() { return WindowMin() >> 8; }
int WindowRight() { return WindowMax() & 0xFF; }
int WindowBottom() { return WindowMax() >> 8; }

bool OnScreen(int column, int row) { return column >= 0 && column < kScreenColumns && row >= 0 && row < kScreenRows; }
uint16_t CellOffset(int column, int row) { return static_cast<uint16_t>((row * kScreenColumns + column) * 2); }

// 0-based screen cell; cells off the screen are left alone.
void PutCell(int column, int row, uint8_t character, uint8_t attribute) {
    if (OnScreen(column, row))
        PokeWord(kColourTextSegment, CellOffset(column, row), static_cast<uint16_t>(character | (attribute << 8)));
}

// Only the attribute byte changes, so the character under the shadow stays readable.
void PutShadow(int column, int row) {
    if (OnScreen(column, row)) PokeByte(kColourTextSegment, CellOffset(column, row) + 1, kShadowAttribute);
}

// Corners 1-based on the screen.
void DrawDoubleFrame(int left, int top, int right, int bottom, uint8_t attribute) {
    // Converted to 0-based first. The edges run between the corners, and the corners are put last.
    int l = left - 1, t = top - 1, r = right - 1, b = bottom - 1;
    for (int c = l + 1; c < r; ++c) {
        PutCell(c, t, kHorizontal, attribute);
        PutCell(c, b, kHorizontal, attribute);
    }
    for (int row = t + 1; row < b; ++row) {
        PutCell(l, row, kVertical, attribute);
        PutCell(r, row, kVertical, attribute);
    }
    PutCell(l, t, kTopLeft, attribute);
    PutCell(r, t, kTopRight, attribute);
    PutCell(l, b, kBottomLeft, attribute);
    PutCell(r, b, kBottomRight, attribute);
}

void WaitForRelease() {
    do {
        TextMouseRead();
    } while (kit.textMouseButtons != 0);
}

void FreeButtonsAfter(Button* last) {
    // A null last frees the whole list; otherwise every button after it goes, and last becomes the
    // list's end.
    Button* button = last ? last->next : kit.buttonFirst;
    while (button) {
        Button* next = button->next;
        HeapFree(button, sizeof(Button));
        button = next;
    }
    if (last) {
        last->next = nullptr;
    } else {
        kit.buttonFirst = nullptr;
    }
    kit.buttonLast = last;
}

}  // namespace

void InitDialogKit() { kit = DialogKitState{}; }

void TextMouseRead() {
    Registers regs = MouseCall(kMouseRead);
    kit.textMouseButtons = regs.bx;
    // Example: the charts window's inside starts at screen column 3 (WindowLeft 2). Driver x 160
    // gives 160 / 8 + 1 = screen column 21, which is window column 19.
    kit.textMouseColumn = static_cast<int16_t>(static_cast<int16_t>(regs.cx) / kCellUnits + 1 - WindowLeft());
    kit.textMouseRow = static_cast<int16_t>(static_cast<int16_t>(regs.dx) / kCellUnits + 1 - WindowTop());
}

void TextMouseHide() { MouseCall(kMouseHide); }
void TextMouseShow() { MouseCall(kMouseShow); }
void TextMouseReset() { MouseCall(kMouseReset); }

void TextMouseConfine() {
    // One unit into a cell, so both limits fall within the window's first and last cells.
    auto units = [](int cell) { return static_cast<uint16_t>(cell * kCellUnits + 1); };
    MouseCall(kMouseHorizontalLimits, units(WindowLeft()), units(WindowRight()));
    MouseCall(kMouseVerticalLimits, units(WindowTop()), units(WindowBottom()));
}

uint16_t TextMouseButtons() { return kit.textMouseButtons; }
int TextMouseColumn() { return kit.textMouseColumn; }
int TextMouseRow() { return kit.textMouseRow; }

void SwapTextColours() {
    uint8_t attribute = TextAttribute();
    // The nibbles trade places: 1Eh becomes E1h. The shifted value's bits above the low byte are
    // dropped by the cast.
    SetTextAttribute(static_cast<uint8_t>((attribute << 4) | (attribute >> 4)));
}

void WriteCentred(uint8_t row, const std::string& text) {
    int width = WindowRight() - WindowLeft() + 1;
    // Example: a 75-column window and a 21-character title give (76 - 21) / 2 = 27.
    int column = (width + 1 - static_cast<int>(text.size())) / 2;
    if (column < 1) column = 1;
    GoToColumnRow(column, row);
    WriteInRow(text);
}

bool WriteInRow(const std::string& text) {
    int width = WindowRight() - WindowLeft() + 1;
    // Cells from the cursor to the window's right edge, the cursor's own cell included.
    int room = width - CursorColumn() + 1;
    // A text shorter than the room never reaches the last cell and is written whole. When there is
    // no room, nothing is written.
    if (room <= 0 || static_cast<int>(text.size()) < room) {
        if (room > 0) WriteString(text);
        return false;
    }
    // Example: with 75 cells of room, a text of 75 or 80 characters writes 74 through the console
    // and puts the 75th character into the last cell.
    size_t last = static_cast<size_t>(room - 1);
    WriteString(text.substr(0, last));
    // The console's cursor would move on past the last cell; the cell goes
    // straight into video memory and the cursor stays on it.
    PutCell(WindowRight(), WindowTop() + CursorRow() - 1, static_cast<uint8_t>(text[last]), TextAttribute());
    return true;
}

void WriteInRowClearing(const std::string& text) {
    if (!WriteInRow(text)) ClearToEndOfRow();
}

void AddButton(uint8_t column, uint8_t row, const std::string& caption) {
    TextMouseHide();
    uint8_t kept = TextAttribute();
    SwapTextColours();
    GoToColumnRow(column, row);
    WriteString(" " + caption + " ");
    SetTextAttribute(kept);
    // Placed in memory from the runtime heap; FreeButtonsAfter gives it back by size.
    Button* button = new (HeapAllocate(sizeof(Button))) Button{};
    button->left = column;
    // The hit range covers both blanks: " Ende " written at 65 spans columns 65 to 70, and 65 + 4
    // + 1 = 70.
    button->right = static_cast<uint8_t>(column + caption.size() + 1);
    button->row = row;
    button->caption = MakeShortText(caption);
    button->next = nullptr;
    if (kit.buttonLast) {
        kit.buttonLast->next = button;
    } else {
        kit.buttonFirst = button;
    }
    kit.buttonLast = button;
    TextMouseShow();
}

bool ButtonClicked(const std::string& caption) {
    TextMouseRead();
    constexpr uint16_t kLeftAlone = 1;
    // Exactly bit 0: the left button held together with another one does not count.
    if (kit.textMouseButtons != kLeftAlone) return false;
    // The first button whose caption and cell both match wins. Captions compare as stored, cut to
    // 255 characters.
    for (const Button* b = kit.buttonFirst; b; b = b->next) {
        if (TextOf(b->caption) == caption && b->row == kit.textMouseRow && b->left <= kit.textMouseColumn &&
            kit.textMouseColumn <= b->right)
            return true;
    }
    return false;
}

void OpenWindow(int16_t left, int16_t top, int16_t right, int16_t bottom) {
    TextMouseHide();
    // OpenWindow's coordinates are 1-based inside the current console window; adding its 0-based
    // corner gives 1-based screen positions for the frame.
    int wx = WindowLeft(), wy = WindowTop();
    SavedWindow* saved = static_cast<SavedWindow*>(HeapAllocate(sizeof(SavedWindow)));
    saved->previous = kit.windowStack;
    saved->windowMin = WindowMin();
    saved->windowMax = WindowMax();
    saved->cursorColumn = static_cast<uint8_t>(CursorColumn());
    saved->cursorRow = static_cast<uint8_t>(CursorRow());
    saved->textAttr = TextAttribute();
    // The screen is saved before anything is drawn, so CloseWindow restores it with the shadow
    // gone too.
    CopyFromMemory(saved->screen, kColourTextSegment, 0, kScreenBytes);
    kit.windowStack = saved;

    // The frame's rectangle two columns right and one row down.
    for (int row = wy + top; row <= wy + bottom; ++row)
        for (int column = wx + left + 1; column <= wx + right + 1; ++column) PutShadow(column, row);
    // Drawn after the shadow, so the frame covers the overlap and the shadow shows only to the
    // right and below.
    DrawDoubleFrame(wx + left, wy + top, wx + right, wy + bottom, TextAttribute());
    // The inside lies one cell within the frame on every side. The charts window (2, 1, 78, 24),
    // opened from the full screen, gets console window 3, 2, 77, 23.
    SetWindow(wx + left + 1, wy + top + 1, wx + right - 1, wy + bottom - 1);
    ClearScreen();
    TextMouseConfine();
    TextMouseShow();
    // Noted after drawing, so the buttons added from here on are the ones CloseWindow frees.
    saved->lastButton = kit.buttonLast;
}

void CloseWindow() {
    if (!kit.windowStack) return;
    // Waiting both before and after keeps the click that closes the window from being seen by the
    // window below.
    WaitForRelease();
    TextMouseHide();
    SavedWindow* saved = kit.windowStack;
    kit.windowStack = saved->previous;
    CopyToMemory(kColourTextSegment, 0, saved->screen, kScreenBytes);
    // The saved corners are 0-based and SetWindow takes 1-based ones, hence the +1.
    SetWindow((saved->windowMin & 0xFF) + 1, (saved->windowMin >> 8) + 1, (saved->windowMax & 0xFF) + 1,
              (saved->windowMax >> 8) + 1);
    SetTextAttribute(saved->textAttr);
    GoToColumnRow(saved->cursorColumn, saved->cursorRow);
    FreeButtonsAfter(saved->lastButton);
    HeapFree(saved, sizeof(SavedWindow));
    // The pointer is held again to the restored outer window.
    TextMouseConfine();
    TextMouseShow();
    WaitForRelease();
}

bool WindowOpen() { return kit.windowStack != nullptr; }
