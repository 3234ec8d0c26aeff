#pragma once
// Host keys by their position to the make codes of scan code set 1, as a
// PC keyboard of the time sent them. The grey cursor and editing keys send
// the codes of their number-pad twins (the machine has no E0 prefix);
// right Alt is left out, because layouts such as the German one use it as
// AltGr to type @, \ or {, which reach the program as characters instead.

#include <SDL.h>

#include <cstdint>

// 0 for a key the PC keyboard lacks.
uint8_t PcMakeCode(SDL_Scancode scancode);
