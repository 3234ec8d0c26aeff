#pragma once
// What the BIOS video service may do to the adapter besides setting modes:
// the register work a real BIOS does through the ports, done here directly
// and without cost, since the service call is charged as a whole.

#include <cstdint>

enum class PixelLayout : uint8_t { Text, Planar, Chain4 };

// A BIOS mode as the service describes it in the BIOS data area.
struct VgaModeInfo {
    uint8_t mode;
    PixelLayout layout;
    uint8_t columns;     // character cells per row
    uint8_t rows;        // character rows on screen
    uint8_t charHeight;  // scan lines per character
    uint8_t pages;
    uint16_t pageSize;  // bytes of one display page
    uint16_t width;     // pixels, graphics modes
    uint16_t height;
};
// False for a mode the adapter lacks.
bool VgaFindMode(uint8_t mode, VgaModeInfo* info);

// Attribute controller: palette registers 0-15, border, blink.
void VgaSetPaletteRegister(int index, uint8_t value);
uint8_t VgaPaletteRegister(int index);
void VgaSetOverscan(uint8_t value);
uint8_t VgaOverscan();
void VgaSetBlink(bool blink);

// DAC registers, 6 bits per component.
void VgaSetDacEntry(int index, uint8_t red, uint8_t green, uint8_t blue);
void VgaDacEntry(int index, uint8_t* red, uint8_t* green, uint8_t* blue);

// Sequencer: screen refresh, and the character-set blocks for attribute
// bit 3 clear and set (the character map select register's layout).
void VgaSetScreenOn(bool on);
void VgaSelectCharacterBlocks(uint8_t select);

// CRT controller: cursor scan lines (bit 5 of start hides it), cursor and
// display start in the controller's own address units, character height.
void VgaSetCursorShape(uint8_t start, uint8_t end);
void VgaSetCursorAddress(uint16_t address);
void VgaSetDisplayStart(uint16_t address);
void VgaSetCharHeight(int scanLines);

// Pixels of the graphics modes, by screen position. Bit 7 of the colour
// combines it with the pixel by exclusive or, as the BIOS does.
void VgaPutPixel(int x, int y, uint8_t colour);
uint8_t VgaGetPixel(int x, int y);

// The adapter's own character sets: 8, 14 or 16 scan lines per glyph.
const uint8_t* VgaRomFont(int charHeight);
