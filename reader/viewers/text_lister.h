#pragma once
// The text lister: one article file full screen on the 80 x 25 text
// screen, 24 rows at a time above a status bar, scrolled by keys and mouse
// until Escape.

#include <cstdint>
#include <string>

// colour is the text attribute of the body; the bar swaps its nibbles.
// Expects colour text mode 3; leaves the screen cleared in the attribute
// that was in force at entry. A missing file is the run time's error stop.
void ListTextFile(const std::string& fileName, uint8_t colour);
