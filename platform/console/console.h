#pragma once
// The text-mode console library: the text screen, the keyboard and short
// waits, as the reader and the demo use them. Positions are 1-based and
// relative to the current window. Strings are code page 437 bytes.

#include <cstdint>
#include <string>

#include "machine/pc_numbers.h"

// Output straight into the text buffer at B800h (on), or through the BIOS
// teletype, which also draws in the graphics modes (off).
extern bool directVideo;
// Whether Ctrl-Break ends the program (at the next key test or read, with
// exit code 255); the lister switches it off.
extern bool checkBreak;
constexpr int kBreakExitCode = 255;

void ConsoleTextMode();  // BIOS mode 3, window = whole screen
void SetTextColour(uint8_t foreground);
void SetTextBackground(uint8_t background);
uint8_t TextAttribute();
void SetTextAttribute(uint8_t attribute);

void ClearScreen();  // the window in the attribute, cursor at its top left
void ClearToEndOfRow();
// Ignored unless the window lies wholly on the 80x25 screen.
void SetWindow(int left, int top, int right, int bottom);
// The window's corners as the library keeps them, so that a caller can put
// a window back later: 0-based column in the low byte, row in the high.
uint16_t WindowMin();
uint16_t WindowMax();
void GoToColumnRow(int column, int row);
int CursorColumn();
int CursorRow();

void WriteString(const std::string& text);
void WriteChar(uint8_t character);
void WriteNumber(long value, int width = 0);
void WriteLineEnd();
void WriteLine(const std::string& text);

// Echoed, Backspace corrects (also back across a row the echo wrapped
// onto), Enter ends; at most 255 characters.
std::string ReadLine();
// True while a key waits, the second code of an extended key included.
bool KeyPressed();
// Waits for a key; an extended key gives 0, then its code on the next call.
uint8_t ReadKey();
// A busy wait of that many milliseconds of machine time.
void DelayMs(uint32_t ms);

// Prepares the library at program start and routes DOS standard output
// through it.
void InitConsole();
