#pragma once
// Code page 437, the PC's character set, and Unicode.

#include <cstdint>
#include <string>
#include <string_view>

// The Unicode character that code page 437 shows for a byte on the screen
// (01h-1Fh as their pictures, 00h and FFh as spaces).
char32_t Cp437Glyph(uint8_t code);
// The byte for a Unicode character, or -1 when the code page has none.
int Cp437FromUnicode(char32_t character);

void AppendUtf8(std::string& out, char32_t character);
// Decodes one character at text[pos], advancing pos; -1 on malformed UTF-8.
long NextUtf8(std::string_view text, size_t& pos);

// UTF-8 text (as the programs' own messages are written in the source) in
// code page 437 bytes; a character the code page lacks becomes '?'.
std::string ToCp437(std::string_view utf8);
