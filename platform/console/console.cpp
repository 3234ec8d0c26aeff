/*
 * Keeps the console's attribute and window and talks to the BIOS video service for the cursor. The
 * window is stored 0-based in screen coordinates, and callers' 1-based positions are converted
 * against windowLeft and windowTop both ways. Ctrl+Break only sets a flag here, and CheckBreak
 * acts on it later. InitConsole must run first: it installs that handler and registers a stop
 * handler that puts the previous one back.
 */
#include "platform/console/console.h"

#include "machine/bios/bios.h"
#include "machine/machine.h"
#include "machine/runtime/files.h"
#include "machine/runtime/program_state.h"
#include "machine/runtime/stop.h"
#include "platform/console/console_state.h"

bool directVideo = true;
bool checkBreak = true;
[[maybe_unused]] static const bool directVideoKept = RegisterProgramState(directVideo);
[[maybe_unused]] static const bool checkBreakKept = RegisterProgramState(checkBreak);

static ConsoleState state;
[[maybe_unused]] static const bool stateKept = RegisterProgramState(state);
ConsoleState& Console() { return state; }

static void VideoService(Registers& regs) { Intr(kVideoService, regs); }

void ReadCursor(int& column, int& row) {
    Registers regs;
    regs.ax = ServiceAx(kVideoGetCursorPosition);
    // BH, the display page, is 0, and the answer comes back with the column in DL and the row in
    // DH.
    regs.bx = 0;
    VideoService(regs);
    column = regs.dl();
    row = regs.dh();
}

void PlaceCursor(int column, int row) {
    Registers regs;
    regs.ax = ServiceAx(kVideoSetCursorPosition);
    regs.bx = 0;
    // Row in DH, column in DL: column 5, row 2 gives 0205h.
    regs.dx = static_cast<uint16_t>((row << 8) | column);
    VideoService(regs);
}

static void StandardOutput(const std::string& text) { WriteString(text); }

// Only a flag is set here, because stopping waits for CheckBreak in the key routines.
static void NoteBreak(Registers&) { state.breakPressed = true; }

void CheckBreak() {
    // While checkBreak is off, a noted break stays pending and acts once checking is on again.
    if (!state.breakPressed || !checkBreak) return;
    state.breakPressed = false;
    WriteString("^C\r\n");
    StopProgram(kBreakExitCode);
}

// The program that started this one gets its own Ctrl+Break handler back.
static void RestoreBreakVector() { SetIntVec(kCtrlBreakInterrupt, state.previousBreakHandler); }

void InitConsole() {
    SetStandardOutput(StandardOutput);
    state.previousBreakHandler = GetIntVec(kCtrlBreakInterrupt);
    SetIntVec(kCtrlBreakInterrupt, NoteBreak);
    FindTextSegment();
    AddStopHandler(RestoreBreakVector);
}

void ConsoleTextMode() {
    Registers regs;
    regs.ax = ServiceAx(kVideoSetMode, 0x03);
    VideoService(regs);
    state.windowLeft = 0;
    state.windowTop = 0;
    state.windowRight = 79;
    state.windowBottom = 24;
    FindTextSegment();
    NoteConsoleCleared();
}

void SetTextColour(uint8_t foreground) {
    // Bit 4 of the colour is the blink bit (bit 7 of the attribute).
    state.attribute = static_cast<uint8_t>((state.attribute & 0x70) | (foreground & 0x0F) | ((foreground & 0x10) << 3));
}

void SetTextBackground(uint8_t background) {
    // Only three background bits fit, so background 9 becomes 1; foreground and blink stay.
    state.attribute = static_cast<uint8_t>((state.attribute & 0x8F) | ((background & 0x07) << 4));
}

uint8_t TextAttribute() { return state.attribute; }
void SetTextAttribute(uint8_t attribute) { state.attribute = attribute; }

void SetWindow(int left, int top, int right, int bottom) {
    if (left < 1 || top < 1 || right > 80 || bottom > 25 || left > right || top > bottom) return;
    state.windowLeft = left - 1;
    state.windowTop = top - 1;
    state.windowRight = right - 1;
    state.windowBottom = bottom - 1;
    PlaceCursor(state.windowLeft, state.windowTop);
}

static uint16_t Corner(int column, int row) { return static_cast<uint16_t>((row << 8) | column); }
uint16_t WindowMin() { return Corner(state.windowLeft, state.windowTop); }
uint16_t WindowMax() { return Corner(state.windowRight, state.windowBottom); }

void GoToColumnRow(int column, int row) {
    // With windowLeft 9 (window column 10), column 3 gives screen column 11, and the upper bounds
    // are checked on the screen values.
    int x = state.windowLeft + column - 1, y = state.windowTop + row - 1;
    if (column < 1 || row < 1 || x > state.windowRight || y > state.windowBottom) return;
    PlaceCursor(x, y);
    NoteConsolePositioned();
}

int CursorColumn() {
    int column, row;
    ReadCursor(column, row);
    return column - state.windowLeft + 1;
}

int CursorRow() {
    int column, row;
    ReadCursor(column, row);
    return row - state.windowTop + 1;
}

void DelayMs(uint32_t ms) {
    SafePoint();
    // The product is 64-bit, so no 32-bit ms overflows.
    RunFor(static_cast<uint64_t>(ms) * 1'000'000);
}
