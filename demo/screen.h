#pragma once
// The demo's screen: mode 13h drawn straight into video memory at A000h,
// the DAC's colour registers, the vertical retrace and the display start.
// Offsets are 16-bit, as the program's pointers into the video window
// were: a point off the screen lands elsewhere in the 64 KB window, never
// outside it. Nothing here clips.

#include <cstdint>

#include "platform/dac/dac.h"

constexpr int kBlockSlots = 10;    // numbered 1 to 10
constexpr uint8_t kMode13 = 0x13;  // 320 x 200, 256 colours

// BIOS video service 00h; the screen's size is taken as 320 x 200 whatever
// the mode. The mode set clears the screen and resets palette and display start.
void SetVideoMode(uint8_t mode);
int16_t ScreenMaxX();
int16_t ScreenMaxY();

void PlotPixel(int16_t x, int16_t y, uint8_t colour);
// Both ends included.
void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour);
// The outline, as four lines.
void DrawRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour);

// Every slot gets a placeholder block of 31 x 4 pixels.
void SetupBlockSlots();
// The rectangle, corners included, into the slot (its old block released).
void GrabBlock(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int slot);
// Every pixel of the block, colour 0 too, with its top left at (x, y).
void PutBlock(int16_t x, int16_t y, int slot);

struct Rgb {
    uint8_t red = 0, green = 0, blue = 0;
};
using Palette = Rgb[256];
void ReadPalette(Palette& palette);
// Colours 1 to 252 take the next one's colour, 253 takes colour 1's.
void CycleColours();

// Returns at the start of the next vertical retrace.
void WaitRetrace();
// The CRT controller's start address; in mode 13h a step is 4 pixels.
void SetDisplayStart(uint16_t start);
