#pragma once
// Private to the BIOS video service (interrupt 10h): its handlers, one per
// function, and the bookkeeping they share in the BIOS data area.

#include <cstdint>

#include "machine/core/registers.h"
#include "machine/vga/vga_bios.h"

// --- handlers, by function number in AH ------------------------------------
void SetVideoMode(Registers& regs);             // 00h
void SetCursorShape(Registers& regs);           // 01h
void SetCursorPosition(Registers& regs);        // 02h
void GetCursorPosition(Registers& regs);        // 03h
void SelectActivePage(Registers& regs);         // 05h
void ScrollUp(Registers& regs);                 // 06h
void ScrollDown(Registers& regs);               // 07h
void ReadCharacter(Registers& regs);            // 08h
void WriteCharacterAttribute(Registers& regs);  // 09h
void WriteCharacter(Registers& regs);           // 0Ah
void WritePixel(Registers& regs);               // 0Ch
void ReadPixel(Registers& regs);                // 0Dh
void TeletypeOutput(Registers& regs);           // 0Eh
void GetVideoMode(Registers& regs);             // 0Fh
void PaletteService(Registers& regs);           // 10h, subfunction in AL
void CharacterSetService(Registers& regs);      // 11h, subfunction in AL
void AlternateSelect(Registers& regs);          // 12h, subfunction in BL
void DisplayCombination(Registers& regs);       // 1Ah, subfunction in AL

// A subfunction table: small handlers keyed by AL or BL.
struct Subfunction {
    uint8_t number;
    void (*fn)(Registers& regs);
};
template <int N>
void DispatchSubfunction(const Subfunction (&table)[N], uint8_t number, Registers& regs) {
    for (const Subfunction& s : table) {
        if (s.number == number) {
            s.fn(regs);
            return;
        }
    }
}

// --- shared state, kept in the BIOS data area -----------------------------------
VgaModeInfo CurrentModeInfo();
uint8_t ActivePage();
struct CursorPosition {
    uint8_t column;
    uint8_t row;
};
CursorPosition CursorOf(uint8_t page);
// Stores the position and, for the active page in a text mode, moves the
// hardware cursor there.
void PlaceCursor(uint8_t page, CursorPosition at);
// Programs the CRT controller from the shape word in the BIOS data area,
// scaling an 8-line shape to the character height unless emulation is off.
void ApplyCursorShape();

// Text cells of a page, through the adapter's window at B800h.
uint32_t TextCellAddress(uint8_t page, int row, int column);
// Moves rows of the rectangle (top, left)-(bottom, right) by lines (up when
// positive), blanking what they leave; lines 0 blanks it all.
void ScrollWindow(uint8_t page, int top, int left, int bottom, int right, int lines, uint8_t blank);
