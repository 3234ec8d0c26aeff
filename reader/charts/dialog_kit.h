#pragma once
// Framed text-mode windows that nest and give back the screen behind them,
// caption buttons, centred titles, and a mouse read in the coordinates of
// the innermost window and kept inside it. Coordinates given to the kit
// are 1-based and relative to the console window current at the call.

#include <cstdint>
#include <string>

// Once at program start: no window open, no button.
void InitDialogKit();

// Mouse driver calls. TextMouseRead keeps the buttons (bit 0 left, 1 right,
// 2 middle) and the pointer's cell in the current console window.
void TextMouseRead();
void TextMouseHide();
void TextMouseShow();
void TextMouseReset();
// Keeps the pointer on the cells of the current console window.
void TextMouseConfine();
uint16_t TextMouseButtons();
int TextMouseColumn();
int TextMouseRow();

// Foreground and background of the console attribute exchanged.
void SwapTextColours();
// The text centred on the row; a text as wide as the window or wider
// starts at its left edge, and what does not fit is cut at the window's
// edge.
void WriteCentred(uint8_t row, const std::string& text);
// Writes from the cursor what fits in the row, its last cell included,
// without the wrap that the console makes after the last cell (and that
// on the window's last row would scroll it): a longer text is cut at the
// window's edge. Gives true when the text reached the last cell; the
// cursor then stands on it, so that a clear to the row's end would wipe it.
bool WriteInRow(const std::string& text);
// WriteInRow, then blanks from the end of the text to the row's end.
void WriteInRowClearing(const std::string& text);

// The caption between two blanks in inverted colours; the caption is the
// button's identity, and it lives until its window closes.
void AddButton(uint8_t column, uint8_t row, const std::string& caption);
// True while the left button alone is held on a button of that caption.
// Does not wait for the release.
bool ButtonClicked(const std::string& caption);

// Saves the whole screen, the console window, cursor and attribute, draws
// a double frame with a shadow and makes its inside the console window.
void OpenWindow(int16_t left, int16_t top, int16_t right, int16_t bottom);
// Waits until no mouse button is held, puts back what OpenWindow saved and
// drops the buttons added since. Does nothing when no window is open.
void CloseWindow();
bool WindowOpen();
