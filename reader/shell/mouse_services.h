#pragma once
// The menu's small layer over the mouse driver (interrupt 33h). Every
// operation makes its own driver call; nothing is cached, so two queries in
// a row may see two different moments.

#include <cstdint>

#include "machine/core/registers.h"
#include "machine/pc_numbers.h"

// The one way the reader calls the driver: the module's register block,
// filled afresh for each call, as the driver left it.
const Registers& MouseCall(MouseFunction function, uint16_t cx = 0, uint16_t dx = 0);
void ShowMousePointer();
void HideMousePointer();
void GetMousePos(int16_t& x, int16_t& y);
int16_t MouseX();
int16_t MouseY();
// Bit 0 left, bit 1 right, bit 2 middle.
uint16_t MouseButtons();
// Confines the pointer; the corners may come in either order.
void SetMouseWindow(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// All four bounds inclusive; the corners may come in either order.
bool MouseInRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// The pointer in the rectangle and exactly these buttons held, as two
// separate driver calls, position first.
bool ClickInRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t button);
void SwapInts(int16_t& a, int16_t& b);
