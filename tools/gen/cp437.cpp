#include "tools/gen/cp437.h"

#include <array>
#include <cstdio>

namespace {

// Glyphs of codes 80h-FFh.
constexpr std::array<char32_t, 128> kHighGlyphs = {
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
};

// Glyphs of codes 01h-1Fh, shown on the text screen in place of controls.
constexpr std::array<char32_t, 32> kLowGlyphs = {
    0,     U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
};

constexpr uint8_t kHouseGlyph = 0x7F;  // ⌂

// Codes that a text file must not carry as glyphs: the console acts on
// bell, backspace, line feed and carriage return, the lister turns tabs
// and bells into spaces, and 1Ah ends a DOS text file.
bool ActsInTextFiles(uint8_t code) {
    return code == 0x07 || code == 0x08 || code == 0x09 || code == 0x0A || code == 0x0D ||
           code == 0x1A;
}

// Characters that have a near twin in the code page and are commonly typed
// for it.
bool Alias(char32_t character, uint8_t& code) {
    switch (character) {
        case U'β': code = 0xE1; return true;       // drawn like ß
        case U'μ': code = 0xE6; return true;       // Greek mu, beside the micro sign
        case U'\u2126': code = 0xEA; return true;  // ohm sign
        default: return false;
    }
}

std::string CharacterName(char32_t character) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(character));
    return name;
}

std::string Utf8Of(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

// Length of the UTF-8 sequence that a lead byte starts, 0 for a byte that
// cannot start one.
int SequenceLength(uint8_t lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

bool AppendLine(std::string_view line, size_t lineNumber, std::string_view label,
                TextConversion& result) {
    std::u32string characters;
    if (!DecodeUtf8(line, characters)) {
        result.error = std::string(label) + ":" + std::to_string(lineNumber) + ": not valid UTF-8";
        return false;
    }
    size_t column = 0;
    for (char32_t c : characters) {
        ++column;
        auto place = [&] {
            return std::string(label) + ":" + std::to_string(lineNumber) + ":" +
                   std::to_string(column);
        };
        if (c == U'\t') {
            result.bytes.push_back(0x09);
            continue;
        }
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) {
            result.error = place() + ": control character " + CharacterName(c);
            return false;
        }
        uint8_t code = 0;
        if (!Cp437FromUnicode(c, Cp437Use::TextFile, code)) {
            result.error = place() + ": \"" + Utf8Of(c) + "\" (" + CharacterName(c) +
                           ") has no code page 437 form";
            return false;
        }
        result.bytes.push_back(code);
    }
    return true;
}

}  // namespace

bool Cp437FromUnicode(char32_t character, Cp437Use use, uint8_t& code) {
    if (character >= 0x20 && character < 0x7F) {
        code = static_cast<uint8_t>(character);
        return true;
    }
    if (character == U'⌂') {
        code = kHouseGlyph;
        return true;
    }
    for (size_t i = 0; i < kHighGlyphs.size(); ++i) {
        if (kHighGlyphs[i] == character) {
            code = static_cast<uint8_t>(0x80 + i);
            return true;
        }
    }
    for (size_t i = 1; i < kLowGlyphs.size(); ++i) {
        if (kLowGlyphs[i] == character) {
            code = static_cast<uint8_t>(i);
            return use == Cp437Use::ScreenImage || !ActsInTextFiles(code);
        }
    }
    return Alias(character, code);
}

bool DecodeUtf8(std::string_view text, std::u32string& characters) {
    characters.clear();
    size_t i = 0;
    while (i < text.size()) {
        const uint8_t lead = static_cast<uint8_t>(text[i]);
        const int length = SequenceLength(lead);
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const uint8_t next = static_cast<uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            c = (c << 6) | (next & 0x3F);
        }
        const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
        const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
        if (overlong || surrogate || c > 0x10FFFF) {
            return false;
        }
        characters.push_back(c);
        i += length;
    }
    return true;
}

TextConversion ConvertToDosText(std::string_view utf8, std::string_view label) {
    TextConversion result;
    if (utf8.substr(0, 3) == "\xEF\xBB\xBF") {
        utf8.remove_prefix(3);
    }
    size_t lineNumber = 0;
    size_t start = 0;
    while (start < utf8.size()) {
        ++lineNumber;
        const size_t end = utf8.find('\n', start);
        std::string_view line = utf8.substr(start, end == std::string_view::npos ? end : end - start);
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (!AppendLine(line, lineNumber, label, result)) {
            result.bytes.clear();
            return result;
        }
        if (end == std::string_view::npos) {
            break;
        }
        result.bytes.push_back(0x0D);
        result.bytes.push_back(0x0A);
        start = end + 1;
    }
    result.ok = true;
    return result;
}
