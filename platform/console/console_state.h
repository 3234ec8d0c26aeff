#pragma once
// Private to the console library.
#include <cstdint>

struct ConsoleState {
    uint8_t attribute = 0x07;
    int windowLeft = 0, windowTop = 0, windowRight = 79, windowBottom = 24;  // 0-based, inclusive
    int pendingExtendedCode = -1;  // the second code of an extended key, kept here
};

ConsoleState& Console();

// The BIOS cursor of page 0, 0-based screen coordinates.
void ReadCursor(int& column, int& row);
void PlaceCursor(int column, int row);
