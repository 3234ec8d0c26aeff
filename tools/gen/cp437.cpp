/*
 * Converts UTF-8 text to code page 437 bytes. ConvertToDosText drops a byte-order mark and splits
 * the text at LF. It passes each line to AppendLine, then joins the lines with CR LF. AppendLine
 * decodes a line with DecodeUtf8 and maps each character through Cp437FromUnicode for text-file
 * use, with tab as the only control character allowed. The first error stops the conversion: the
 * bytes are cleared and ok stays false.
 */
#include "tools/gen/cp437.h"

#include <cstdio>

#include "common/cp437.h"

namespace {

// Codes that a text file must not carry as glyphs: the console acts on
// bell, backspace, line feed and carriage return, the lister turns tabs
// and bells into spaces, and 1Ah ends a DOS text file.
bool ActsInTextFiles(uint8_t code) {
    // 0x09 (tab) is refused here, but AppendLine emits a tab directly before it ever asks for a
    // code.
    return code == 0x07 || code == 0x08 || code == 0x09 || code == 0x0A || code == 0x0D || code == 0x1A;
}

std::string CharacterName(char32_t character) {
    char name[16];
    // Gives at least four hex digits, so an e with acute accent (é) becomes U+00E9.
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(character));
    return name;
}

bool AppendLine(std::string_view line, size_t lineNumber, std::string_view label, TextConversion& result) {
    std::u32string characters;
    if (!DecodeUtf8(line, characters)) {
        result.error = std::string(label) + ":" + std::to_string(lineNumber) + ": not valid UTF-8";
        return false;
    }
    size_t column = 0;
    for (char32_t c : characters) {
        ++column;
        // The position is built only when an error needs it. Column counts decoded characters from
        // 1, not bytes.
        auto place = [&] {
            return std::string(label) + ":" + std::to_string(lineNumber) + ":" + std::to_string(column);
        };
        if (c == U'\t') {
            result.bytes.push_back(0x09);
            continue;
        }
        // Rejects C0 controls, DEL and the C1 range 0x80–0x9F.
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) {
            result.error = place() + ": control character " + CharacterName(c);
            return false;
        }
        uint8_t code = 0;
        if (!Cp437FromUnicode(c, Cp437Use::TextFile, code)) {
            std::string glyph;
            AppendUtf8(glyph, c);
            result.error = place() + ": \"" + glyph + "\" (" + CharacterName(c) + ") has no code page 437 form";
            return false;
        }
        result.bytes.push_back(code);
    }
    return true;
}

}  // namespace

bool Cp437FromUnicode(char32_t character, Cp437Use use, uint8_t& code) {
    int found = Cp437FromUnicode(character);
    if (found < 0) return false;
    code = static_cast<uint8_t>(found);
    // A character that has a code still fails for a text file when that code is one the console or
    // a text file acts on.
    return use == Cp437Use::ScreenImage || !ActsInTextFiles(code);
}

bool DecodeUtf8(std::string_view text, std::u32string& characters) {
    characters.clear();
    for (size_t pos = 0; pos < text.size();) {
        long c = NextUtf8(text, pos);
        // NextUtf8 moves pos forward itself; a negative result means malformed input.
        if (c < 0) return false;
        characters.push_back(static_cast<char32_t>(c));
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
        // A last line without LF runs to the end of the text.
        std::string_view line = utf8.substr(start, end == std::string_view::npos ? end : end - start);
        // A CR is dropped only before an LF, so a lone CR at the very end reaches AppendLine and
        // is rejected as a control character.
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (!AppendLine(line, lineNumber, label, result)) {
            // Clearing the bytes keeps a half-converted text from being used.
            result.bytes.clear();
            return result;
        }
        // For "a\nb" the output is a, 0D, 0A, b. For "a\n" the loop ends at the end of the text,
        // giving a, 0D, 0A with no extra empty line.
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
