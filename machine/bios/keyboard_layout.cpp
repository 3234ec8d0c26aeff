/*
 * Maps a make code to its unshifted and shifted characters by indexing two parallel strings laid
 * out row by row, and counts a key as a letter by its unshifted character.
 */
#include "machine/bios/keyboard_layout.h"

// Row by row of a US keyboard, indexed by make code.
static const char kNormal[] =
    "\0\x1b"
    "1234567890-=\x08\t"
    "qwertyuiop[]\r\0"
    "asdfghjkl;'`\0\\"
    "zxcvbnm,./\0*\0 ";
static const char kShifted[] =
    "\0\x1b"
    "!@#$%^&*()_+\x08\t"
    "QWERTYUIOP{}\r\0"
    "ASDFGHJKL:\"~\0|"
    "ZXCVBNM<>?\0*\0 ";

KeyCharacters LayoutCharacters(uint8_t makeCode) {
    // Subtracting one drops the literal's closing null, leaving 58 entries, codes 00h-39h.
    if (makeCode >= sizeof(kNormal) - 1) return {0, 0};
    return {static_cast<uint8_t>(kNormal[makeCode]), static_cast<uint8_t>(kShifted[makeCode])};
}

bool IsLetterKey(uint8_t makeCode) {
    KeyCharacters c = LayoutCharacters(makeCode);
    return c.normal >= 'a' && c.normal <= 'z';
}
