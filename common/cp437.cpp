/*
 * Converts between code page 437 byte codes and Unicode. Cp437Glyph maps each of the 256 codes to
 * the character drawn for it, and Cp437FromUnicode searches the same two tables the other way,
 * plus a few look-alikes. ToCp437 walks UTF-8 text with NextUtf8 and turns each character into one
 * byte, writing '?' for any byte sequence that does not decode and any character without a code.
 * AppendUtf8 encodes in the opposite direction.
 */
#include "common/cp437.h"

#include <array>

namespace {
// Glyphs shown for the control codes 0x00 to 0x1F, indexed by the code; entry 0 is a space.
constexpr std::array<char32_t, 32> kLow = {
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
};
// Codes 0x80 to 0xFF, indexed by code minus 0x80; the last entry, for 0xFF, is the no-break space.
constexpr std::array<char32_t, 128> kHigh = {
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
};
}  // namespace

char32_t Cp437Glyph(uint8_t code) {
    // Checked first, so 0xFF shows as a plain space rather than as kHigh's no-break space.
    if (code == 0xFF) return U' ';
    if (code < 0x20) return kLow[code];
    if (code == 0x7F) return U'⌂';
    // Codes 0x20 to 0x7E are the same as in ASCII and are returned unchanged.
    if (code < 0x80) return code;
    return kHigh[code - 0x80];
}

// Returns -1 when no code fits the character.
int Cp437FromUnicode(char32_t character) {
    if (character >= 0x20 && character < 0x7F) return static_cast<int>(character);
    if (character == U'⌂') return 0x7F;
    // The search stops at 0xFE; the no-break space in 0xFF's slot is reached through the switch
    // below instead.
    for (int code = 0x80; code < 0xFF; ++code)
        if (kHigh[code - 0x80] == character) return code;
    // Starts at 1, so code 0, whose glyph is a space, is never returned; a space has already
    // matched 0x20 above.
    for (int code = 1; code < 0x20; ++code)
        if (kLow[code] == character) return code;
    // Near twins that people type for the code page's own characters.
    switch (character) {
        case U'β': return 0xE1;       // drawn like ß
        case U'μ': return 0xE6;       // Greek mu, beside the micro sign
        case U'\u2126': return 0xEA;  // ohm sign
        case U'\u00A0': return 0xFF;  // no-break space
        default: return -1;
    }
}

// Picks 1 to 4 bytes by range; for example U+00E9 is 2 bytes: 0xC0|(0xE9>>6) = 0xC3, then
// 0x80|(0xE9&0x3F) = 0xA9.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one character at pos and moves pos past it. On any error it returns -1 and leaves pos
// unchanged. Lead bytes 0xC0, 0xC1 and those above 0xF4 are refused outright.
long NextUtf8(std::string_view text, size_t& pos) {
    if (pos >= text.size()) return -1;
    uint8_t lead = static_cast<uint8_t>(text[pos]);
    int length = lead < 0x80                    ? 1
                 : lead >= 0xC2 && lead <= 0xDF ? 2
                 : lead >= 0xE0 && lead <= 0xEF ? 3
                 : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                : 0;
    if (length == 0 || pos + length > text.size()) return -1;
    // 0x7F>>length keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07
    // for four.
    long value = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        uint8_t next = static_cast<uint8_t>(text[pos + i]);
        if ((next & 0xC0) != 0x80) return -1;
        value = (value << 6) | (next & 0x3F);
    }
    // The lead range 0xC2 to 0xDF already rules out two-byte overlongs; this check catches the
    // longer forms. For example, E0 80 80 decodes to 0 and is refused.
    bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
    bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    if (overlong || surrogate || value > 0x10FFFF) return -1;
    pos += static_cast<size_t>(length);
    return value;
}

std::string ToCp437(std::string_view utf8) {
    std::string out;
    for (size_t pos = 0; pos < utf8.size();) {
        long c = NextUtf8(utf8, pos);
        if (c < 0) {
            // A bad sequence costs one byte and one '?', so a truncated E2 82 gives two '?'.
            ++pos;
            out += '?';
            continue;
        }
        // Control characters and DEL keep their own byte. A lookup would find no match among the
        // kLow glyphs, so a tab or line break would otherwise become '?'.
        int code = c < 0x20 || c == 0x7F ? static_cast<int>(c) : Cp437FromUnicode(static_cast<char32_t>(c));
        out += code < 0 ? '?' : static_cast<char>(code);
    }
    return out;
}
