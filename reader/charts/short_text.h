#pragma once
// A length byte and up to 255 characters of code page 437: the form in
// which captions, category names, entries and places live in the dialog's
// heap records.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

struct ShortText {
    uint8_t length = 0;
    char chars[255] = {};
};

// Longer texts keep their first 255 characters.
inline ShortText MakeShortText(std::string_view text) {
    ShortText result;
    result.length = static_cast<uint8_t>(text.size() < 255 ? text.size() : 255);
    std::memcpy(result.chars, text.data(), result.length);
    return result;
}

inline std::string TextOf(const ShortText& text) { return std::string(text.chars, text.length); }
