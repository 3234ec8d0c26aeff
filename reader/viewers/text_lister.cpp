/*
 * Shows one text file full screen and scrolls it by keys and mouse until Escape, through the
 * shared lister and listerKeeps state. ListTextFile resets the view, then calls EnterLister to set
 * up the mouse, colours, status bar and a heap mark, then reads the lines, draws, and runs the
 * input loop. LeaveLister undoes that setup. Every move changes topLine and topIndex together
 * along the line list's next and prev links, and ActOnCode redraws after a move only.
 */
#include "reader/viewers/text_lister.h"

#include "machine/bios/bios.h"
#include "machine/machine.h"
#include "machine/runtime/program_state.h"
#include "platform/console/console.h"
#include "reader/shell/mouse_services.h"
#include "reader/shell/video_bios.h"
#include "reader/viewers/lister_state.h"

ListerView lister;
ListerKeeps listerKeeps;
// Both globals are passed to RegisterProgramState during static initialisation; the bools exist
// only to make those calls run.
[[maybe_unused]] static const bool listerKept = RegisterProgramState(lister);
[[maybe_unused]] static const bool listerKeepsKept = RegisterProgramState(listerKeeps);

namespace {

// ListTextFile cuts the shown file name to this many characters.
constexpr size_t kNameLimit = 20;

// The loop leaves on this value whether it comes as a plain key or as CodeFromMouse's answer for
// the right button.
constexpr uint8_t kEscape = 27;
// The second codes of the keys the lister knows are their scan codes.
enum ListerCode : uint8_t {
    kHome = kScanHome,
    kUp = kScanUp,
    kPageUp = kScanPageUp,
    kLeft = kScanLeft,
    kRight = kScanRight,
    kEnd = kScanEnd,
    kDown = kScanDown,
    kPageDown = kScanPageDown,
    kNoCode = 0,
};
constexpr uint16_t kRightButtonAlone = 2;

// This holds while more than kListRows lines lie below topIndex. With 30 lines and 24 rows, the
// top can go down to index 6 and no further.
bool CanScrollDown() { return lister.lineCount - kListRows > lister.topIndex; }

// Callers check CanScrollDown first, so next is not taken past the last line that can head the
// screen.
void StepDown() {
    ++lister.topIndex;
    lister.topLine = lister.topLine->next;
}

// Callers make sure a previous line exists: kUp tests prev and kPageUp tests topIndex > 0.
void StepUp() {
    --lister.topIndex;
    lister.topLine = lister.topLine->prev;
}

// Acts on one extended code; redraws only when something moved.
void ActOnCode(uint8_t code) {
    // This is cleared only when no branch applies, so a key pressed at a limit causes no redraw.
    bool moved = true;
    if (code == kHome && lister.topLine != lister.firstLine) {
        lister.topLine = lister.firstLine;
        lister.topIndex = 0;
    } else if (code == kUp && lister.topLine && lister.topLine->prev) {
        StepUp();
    } else if (code == kPageUp && lister.topLine != lister.firstLine) {
        // Steps up by at most kListRows lines and stops at index 0.
        for (int i = 0; i < kListRows && lister.topIndex > 0; ++i) StepUp();
    } else if (code == kLeft && lister.firstColumn > 1) {
        // firstColumn is 1-based and is kept between 1 and kMaxFirstColumn.
        --lister.firstColumn;
    } else if (code == kRight && lister.firstColumn < kMaxFirstColumn) {
        ++lister.firstColumn;
    } else if (code == kEnd && CanScrollDown()) {
        while (CanScrollDown()) StepDown();
    } else if (code == kDown && CanScrollDown()) {
        StepDown();
    } else if (code == kPageDown && CanScrollDown()) {
        for (int i = 0; i < kListRows && CanScrollDown(); ++i) StepDown();
    } else {
        moved = false;
    }
    if (moved) RedrawLister();
}

// A held left button scrolls from the top or bottom of the screen, the
// right button alone leaves.
uint8_t CodeFromMouse() {
    // Later tests override earlier ones, so the right button alone wins over the row. Rows 10 to
    // 15 give kNoCode, which ActOnCode ignores.
    uint8_t code = kNoCode;
    if (listerKeeps.mouseRow >= 1 && listerKeeps.mouseRow <= 9) code = kUp;
    if (listerKeeps.mouseRow >= 16 && listerKeeps.mouseRow <= 25) code = kDown;
    if (listerKeeps.mouseButtons == kRightButtonAlone) code = kEscape;
    return code;
}

void PollMouse() {
    // Cleared first so that, with no mouse, the loop never sees a button down.
    listerKeeps.mouseButtons = 0;
    if (!listerKeeps.mousePresent) return;
    Registers regs = MouseCall(kMouseRead);
    listerKeeps.mouseButtons = regs.bx;
    // dx / 8 + 1 gives a 1-based text row. For example, dx 120 gives row 16, which scrolls down.
    listerKeeps.mouseRow = static_cast<uint16_t>(regs.dx / 8 + 1);
}

// Busy polling, as fast as the loop runs; a held button scrolls once a pass.
void RunInputLoop() {
    for (;;) {
        PollMouse();
        bool buttonDown = listerKeeps.mouseButtons != 0;
        // Spins without blocking until a key or a button is pending.
        if (!KeyPressed() && !buttonDown) continue;
        // While a button is held, no key is read, so the mouse takes the extended-code path below.
        uint8_t key = buttonDown ? 0 : ReadKey();
        if (key == kEscape) return;
        // Ordinary keys other than Escape are dropped. A 0 means the next read gives the extended
        // code.
        if (key != 0) continue;
        uint8_t code = buttonDown ? CodeFromMouse() : ReadKey();
        ActOnCode(code);
        // ActOnCode does nothing with kEscape, so a right click ends the loop here.
        if (code == kEscape) return;
    }
}

void EnterLister() {
    // The mouse counts as present only if the reset call returns kMouseDriverPresent in ax.
    listerKeeps.mousePresent = MouseCall(kMouseReset).ax == kMouseDriverPresent;
    if (listerKeeps.mousePresent) MouseCall(kMouseShow);
    lister.enteredAttribute = TextAttribute();
    SetBlink(false);
    SetTextAttribute(lister.listerColour);
    ClearScreen();
    DrawStatusBar();
    checkBreak = false;
    // The heap mark is taken before ReadTextLines allocates the lines, so LeaveLister's release
    // frees them all.
    lister.mark = MarkHeap();
    HideTextCursor();
}

void LeaveLister() {
    RestoreTextCursor();
    // After this release the line list is gone, and firstLine and topLine no longer point at live
    // lines.
    ReleaseHeap(lister.mark);
    SetBlink(true);
    SetTextAttribute(lister.enteredAttribute);
    ClearScreen();
    if (listerKeeps.mousePresent) MouseCall(kMouseHide);
}

}  // namespace

void ListTextFile(const std::string& fileName, uint8_t colour) {
    // Resets every field so that nothing carries over from an earlier listing.
    lister = ListerView{};
    lister.fileName = fileName.substr(0, kNameLimit);
    lister.listerColour = colour;
    EnterLister();
    lister.firstLine = nullptr;
    ReadTextLines();
    lister.topLine = lister.firstLine;
    lister.topIndex = 0;
    lister.firstColumn = 1;
    RedrawLister();
    RunInputLoop();
    LeaveLister();
}
