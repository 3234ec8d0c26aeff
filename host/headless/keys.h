#pragma once
// Key names of the headless script, and the keys that type a character.

#include <cstdint>
#include <string_view>
#include <vector>

struct KeyStroke {
    std::vector<uint8_t> modifiers;  // make codes held around the key
    uint8_t code = 0;                // make code of the key itself
    int character = -1;              // the host layout's character, or -1
};

// "Enter", "a", "H" (Shift+h), "F5", "Ctrl+M", "Shift+h", "LeftAlt"...
bool ParseKeyName(std::string_view name, KeyStroke& stroke);
// A key (on a German layout where the US one lacks it) for a code page 437
// character, carrying the character along.
bool KeyForCharacter(uint8_t character, KeyStroke& stroke);
