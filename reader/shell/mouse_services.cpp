/*
 * Wraps the mouse driver's interrupt in small calls that all pass through MouseCall and one shared
 * register block. MouseCall clears the block, sets AX, CX and DX, raises the interrupt and leaves
 * the driver's answer there, where the readers pick up CX, DX or BX; the next call overwrites it.
 * Rectangle corners are put in order before use.
 */
#include "reader/shell/mouse_services.h"

#include "machine/bios/bios.h"
#include "machine/machine.h"
#include "machine/runtime/program_state.h"

namespace {

// One register block for the whole module, filled afresh for each call.
Registers mouseRegs;
[[maybe_unused]] const bool mouseRegsKept = RegisterProgramState(mouseRegs);

void OrderCorners(int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2) {
    if (x1 > x2) SwapInts(x1, x2);
    if (y1 > y2) SwapInts(y1, y2);
}

}  // namespace

const Registers& MouseCall(MouseFunction function, uint16_t cx, uint16_t dx) {
    // Clearing first keeps registers left by the previous call out of this one.
    mouseRegs = Registers{};
    mouseRegs.ax = function;
    mouseRegs.cx = cx;
    mouseRegs.dx = dx;
    Intr(kMouseService, mouseRegs);
    return mouseRegs;
}

void ShowMousePointer() { MouseCall(kMouseShow); }
void HideMousePointer() { MouseCall(kMouseHide); }

void GetMousePos(int16_t& x, int16_t& y) {
    MouseCall(kMouseRead);
    x = static_cast<int16_t>(mouseRegs.cx);
    y = static_cast<int16_t>(mouseRegs.dx);
}

int16_t MouseX() {
    MouseCall(kMouseRead);
    return static_cast<int16_t>(mouseRegs.cx);
}

int16_t MouseY() {
    MouseCall(kMouseRead);
    return static_cast<int16_t>(mouseRegs.dx);
}

uint16_t MouseButtons() {
    MouseCall(kMouseRead);
    return mouseRegs.bx;
}

void SetMouseWindow(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    OrderCorners(x1, y1, x2, y2);
    // SetMouseWindow(630, 463, 0, 183) thus sets x 0 to 630 and y 183 to 463.
    MouseCall(kMouseHorizontalLimits, static_cast<uint16_t>(x1), static_cast<uint16_t>(x2));
    MouseCall(kMouseVerticalLimits, static_cast<uint16_t>(y1), static_cast<uint16_t>(y2));
}

bool MouseInRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    OrderCorners(x1, y1, x2, y2);
    int16_t x, y;
    GetMousePos(x, y);
    return x1 <= x && x <= x2 && y1 <= y && y <= y2;
}

bool ClickInRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t button) {
    // Equality, not a bit test: with button 1 asked, left and right held together (3) do not
    // count.
    return MouseInRect(x1, y1, x2, y2) && MouseButtons() == button;
}

void SwapInts(int16_t& a, int16_t& b) {
    int16_t kept = a;
    a = b;
    b = kept;
}
