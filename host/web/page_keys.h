#pragma once
// The browser's key events for the machine: KeyboardEvent.code names a
// key's position, which gives the PC's make code as the window host's key
// map does; KeyboardEvent.key names what the layout typed, which gives the
// code page 437 character that goes with it (a German layout's ä, ß or @).
// No browser here, so that it is tested natively.

#include <cstdint>
#include <string_view>

// Modifier bits the page sends with a key.
constexpr int kPageShift = 1, kPageCtrl = 2, kPageAlt = 4, kPageAltGraph = 8;

// 0 for a key the PC keyboard lacks.
uint8_t PageMakeCode(std::string_view code);

// The character for the machine's keyboard: the layout's one when the key
// typed a single character; 0 when it typed one code page 437 lacks or a
// dead key (the key still goes in, typing nothing); kNoCharacter (let the
// BIOS's own table decide) for named keys (Enter, arrows) and with Ctrl or
// Alt held, as a PC's keyboard handler did.
int PageCharacter(std::string_view key, int modifiers);
