#pragma once
// Code page 437, the character set of the PC's text screen, from Unicode.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Text files are read line by line by the reader, so the codes that the DOS
// console or a text file acts on (bell, backspace, tab, line feed, carriage
// return, end of file) must not appear as glyphs in them. A screen image is
// copied to video memory, where every code is a glyph.
enum class Cp437Use { TextFile, ScreenImage };

// The code page 437 byte for one Unicode character; false if it has none
// (for that use).
bool Cp437FromUnicode(char32_t character, Cp437Use use, uint8_t& code);

// One line of UTF-8 decoded to characters; false on malformed UTF-8.
bool DecodeUtf8(std::string_view text, std::u32string& characters);

struct TextConversion {
    bool ok = false;
    std::vector<uint8_t> bytes;
    std::string error;  // "label:line: what", when not ok
};

// A UTF-8 text with LF (or CR LF) line ends as a DOS text file: code page
// 437 with CR LF. Tabs stay; any other control character, malformed UTF-8
// or a character without a code page 437 form is an error naming label and
// line. A leading byte-order mark is dropped.
TextConversion ConvertToDosText(std::string_view utf8, std::string_view label);
