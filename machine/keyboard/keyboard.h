#pragma once
// The keyboard and its controller: scan codes of set 1 latched at port 60h
// (make and break), one IRQ 1 per code. Hosts press and release keys here;
// the BIOS handler turns the codes into buffer entries.

#include <cstdint>

#include "machine/pc_numbers.h"

constexpr uint16_t kKeyboardDataPort = 0x60;
constexpr int kNoCharacter = -1;

void InitKeyboard(bool repeat);

// character: the code page 437 character the host's layout gives for this
// press, or kNoCharacter to let the BIOS's own table decide.
void KeyboardPress(uint8_t makeCode, int character = kNoCharacter);
void KeyboardRelease(uint8_t makeCode);
// A code sent as it is, e.g. a make code without a break.
void KeyboardSendRaw(uint8_t code, int character = kNoCharacter);

// For the BIOS handler: the character the host gave with the code now in
// the latch, or kNoCharacter.
int KeyboardLatchedCharacter();
bool KeyboardAnyKeyHeld();
