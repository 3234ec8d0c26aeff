#pragma once
// The check that a VGA is there, through the graphics library, before the
// demo draws; and the exit handler that brings the text screen back at
// every end of the program.

#include <cstdint>

// Returns only when the library started; otherwise the messages, then
// exit code 1.
void InitGraphics(int16_t driver, int16_t mode);
