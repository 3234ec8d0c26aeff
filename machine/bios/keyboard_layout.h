#pragma once
// The BIOS's own translation of set-1 make codes into characters (a US
// layout; a host with another layout sends its characters along).

#include <cstdint>

struct KeyCharacters {
    uint8_t normal;
    uint8_t shifted;
};

// Characters for make codes 00h-39h; 0 where the key gives no character.
KeyCharacters LayoutCharacters(uint8_t makeCode);
bool IsLetterKey(uint8_t makeCode);
