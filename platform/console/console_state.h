#pragma once
// Private to the console library.
#include <cstdint>

#include "machine/core/interrupts.h"

struct ConsoleState {
    uint8_t attribute = 0x07;
    int windowLeft = 0, windowTop = 0, windowRight = 79, windowBottom = 24;  // 0-based, inclusive
    int pendingExtendedCode = -1;   // the second code of an extended key, kept here
    bool breakPressed = false;      // Ctrl+Break seen, not yet acted on
    uint16_t textSegment = 0xB800;  // B000h when the BIOS is in monochrome mode 7
    InterruptHandler previousBreakHandler = nullptr;
};

// Looks at the BIOS mode for the text buffer, at start and after a mode set.
void FindTextSegment();

ConsoleState& Console();

// With the check on, a Ctrl+Break seen since the last look ends the program
// as DOS programs ended on it: "^C" and exit code 255.
void CheckBreak();

// The BIOS cursor of page 0, 0-based screen coordinates.
void ReadCursor(int& column, int& row);
void PlaceCursor(int column, int row);
