#include "reader/shell/mouse_services.h"

#include "machine/bios/bios.h"
#include "machine/machine.h"
#include "machine/runtime/program_state.h"

namespace {

enum MouseFunction : uint16_t {
    kShowPointer = 1,
    kHidePointer = 2,
    kPositionAndButtons = 3,
    kHorizontalLimits = 7,
    kVerticalLimits = 8,
};

// One register block for the whole module, filled afresh for each call.
Registers mouseRegs;
[[maybe_unused]] const bool mouseRegsKept = RegisterProgramState(mouseRegs);

void MouseCall(uint16_t function, uint16_t cx = 0, uint16_t dx = 0) {
    mouseRegs = Registers{};
    mouseRegs.ax = function;
    mouseRegs.cx = cx;
    mouseRegs.dx = dx;
    Intr(kMouseService, mouseRegs);
}

void OrderCorners(int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2) {
    if (x1 > x2) SwapInts(x1, x2);
    if (y1 > y2) SwapInts(y1, y2);
}

}  // namespace

void ShowMousePointer() { MouseCall(kShowPointer); }
void HideMousePointer() { MouseCall(kHidePointer); }

void GetMousePos(int16_t& x, int16_t& y) {
    MouseCall(kPositionAndButtons);
    x = static_cast<int16_t>(mouseRegs.cx);
    y = static_cast<int16_t>(mouseRegs.dx);
}

int16_t MouseX() {
    MouseCall(kPositionAndButtons);
    return static_cast<int16_t>(mouseRegs.cx);
}

int16_t MouseY() {
    MouseCall(kPositionAndButtons);
    return static_cast<int16_t>(mouseRegs.dx);
}

uint16_t MouseButtons() {
    MouseCall(kPositionAndButtons);
    return mouseRegs.bx;
}

void SetMouseWindow(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    OrderCorners(x1, y1, x2, y2);
    MouseCall(kHorizontalLimits, static_cast<uint16_t>(x1), static_cast<uint16_t>(x2));
    MouseCall(kVerticalLimits, static_cast<uint16_t>(y1), static_cast<uint16_t>(y2));
}

bool MouseInRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    OrderCorners(x1, y1, x2, y2);
    int16_t x, y;
    GetMousePos(x, y);
    return x1 <= x && x <= x2 && y1 <= y && y <= y2;
}

bool ClickInRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t button) {
    return MouseInRect(x1, y1, x2, y2) && MouseButtons() == button;
}

void SwapInts(int16_t& a, int16_t& b) {
    int16_t kept = a;
    a = b;
    b = kept;
}
