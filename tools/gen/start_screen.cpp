/*
 * Builds kv8start.scr, a memory image for text-mode video memory at segment B800. It is a 7-byte
 * header followed by character and attribute pairs, one for each screen cell. ReadCharacters takes
 * startscreen.txt: exactly one UTF-8 line per screen row, each mapped to code page 437.
 * ReadAttributes takes startscreen.colours: legend lines giving a key's attribute byte in hex, a
 * line "map", then one row of keys per screen row. BuildStartScreen joins the two, and
 * MakeStartScreen adds the result to the issue only when both files read and parse.
 */
#include "tools/gen/start_screen.h"

#include <array>
#include <string>

#include "tools/gen/cp437.h"
#include "tools/gen/file_io.h"

namespace {

// A memory image: an identification byte (the one BASIC's BSAVE wrote; the
// launcher does not look at it), then where the bytes go and how many.
constexpr uint8_t kImageId = 0xFD;
// Stored low byte first in the header.
constexpr uint16_t kTextSegment = 0xB800;
// Two bytes per cell: a character and its attribute.
constexpr uint16_t kImageBytes = kScreenColumns * kScreenRows * 2;

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    // A final LF adds no empty line, but "a\n\nb" gives three lines, the middle one empty.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::string Where(std::string_view label, size_t lineIndex) {
    // Lines count from 1 in messages.
    return std::string(label) + ":" + std::to_string(lineIndex + 1) + ": ";
}

using Cells = std::array<uint8_t, kScreenColumns * kScreenRows>;

GenStatus ReadCharacters(std::string_view text, std::string_view label, Cells& characters) {
    const std::vector<std::string_view> lines = SplitLines(text);
    // The row count must match exactly; even an extra blank line fails.
    if (lines.size() != kScreenRows) {
        return GenFailure(std::string(label) + ": " + std::to_string(lines.size()) + " lines instead of 25");
    }
    // Rows shorter than the screen are padded with spaces.
    characters.fill(' ');
    for (size_t row = 0; row < lines.size(); ++row) {
        std::u32string line;
        if (!DecodeUtf8(lines[row], line)) {
            return GenFailure(Where(label, row) + "not valid UTF-8");
        }
        // The limit counts decoded characters, not UTF-8 bytes.
        if (line.size() > kScreenColumns) {
            return GenFailure(Where(label, row) + "longer than 80 characters");
        }
        for (size_t column = 0; column < line.size(); ++column) {
            uint8_t code = 0;
            // Screen-image use accepts control codes as glyphs.
            if (!Cp437FromUnicode(line[column], Cp437Use::ScreenImage, code)) {
                return GenFailure(Where(label, row) + "column " + std::to_string(column + 1) +
                                  " has no code page 437 form");
            }
            characters[row * kScreenColumns + column] = code;
        }
    }
    return {};
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// "legend K HH ..." into legend[K].
GenStatus ReadLegendLine(std::string_view line, std::string_view where, std::array<int, 128>& legend) {
    // The layout is fixed: the key at index 7 and two hex digits at 9–10, optionally followed by a
    // space and more text. For example, "legend B 1F" sets legend['B'] = 31.
    const bool shaped =
        line.size() >= 11 && line.substr(0, 7) == "legend " && line[8] == ' ' && (line.size() == 11 || line[11] == ' ');
    const char key = shaped ? line[7] : 0;
    const int high = shaped ? HexDigit(line[9]) : -1;
    const int low = shaped ? HexDigit(line[10]) : -1;
    // The key must be a printable character other than space, and not '#', which starts a comment
    // line.
    if (high < 0 || low < 0 || key <= ' ' || key == '#' || static_cast<unsigned char>(key) > 126) {
        return GenFailure(std::string(where) + "expected \"legend KEY HH\"");
    }
    legend[static_cast<unsigned char>(key)] = high * 16 + low;
    return {};
}

GenStatus ReadAttributes(std::string_view colours, std::string_view label, Cells& attributes) {
    const std::vector<std::string_view> lines = SplitLines(colours);
    std::array<int, 128> legend;
    // -1 marks a key the legend does not define.
    legend.fill(-1);
    size_t i = 0;
    // Legend lines run up to the first "map" line; blank lines and lines starting with '#' are
    // skipped.
    for (; i < lines.size() && lines[i] != "map"; ++i) {
        if (lines[i].empty() || lines[i].front() == '#') {
            continue;
        }
        GenStatus status = ReadLegendLine(lines[i], Where(label, i), legend);
        if (!status.ok) {
            return status;
        }
    }
    // Without a "map" line i equals lines.size(), so this fails too.
    if (i + 1 + kScreenRows > lines.size()) {
        return GenFailure(std::string(label) + ": expected a line \"map\" and 25 lines after it");
    }
    for (int row = 0; row < kScreenRows; ++row) {
        const size_t at = i + 1 + row;
        const std::string_view line = lines[at];
        if (line.size() != kScreenColumns) {
            return GenFailure(Where(label, at) + "a map line must have 80 keys");
        }
        for (int column = 0; column < kScreenColumns; ++column) {
            const unsigned char key = static_cast<unsigned char>(line[column]);
            // Checks key > 126 before using it to index the 128-entry legend.
            if (key > 126 || legend[key] < 0) {
                return GenFailure(Where(label, at) + "column " + std::to_string(column + 1) +
                                  ": key not in the legend");
            }
            attributes[row * kScreenColumns + column] = static_cast<uint8_t>(legend[key]);
        }
    }
    // Blank lines after the map are allowed; anything else fails.
    for (size_t rest = i + 1 + kScreenRows; rest < lines.size(); ++rest) {
        if (!lines[rest].empty()) {
            return GenFailure(Where(label, rest) + "text after the 25 map lines");
        }
    }
    return {};
}

}  // namespace

GenStatus BuildStartScreen(std::string_view text, std::string_view textLabel, std::string_view colours,
                           std::string_view coloursLabel, std::vector<uint8_t>& file) {
    Cells characters{};
    Cells attributes{};
    GenStatus status = ReadCharacters(text, textLabel, characters);
    if (status.ok) {
        status = ReadAttributes(colours, coloursLabel, attributes);
    }
    if (!status.ok) {
        return status;
    }
    // Header bytes: the id, the segment (low byte, then high), offset 0, then the length (low
    // byte, then high).
    file = {kImageId, static_cast<uint8_t>(kTextSegment & 0xFF), static_cast<uint8_t>(kTextSegment >> 8), 0,
            0,        static_cast<uint8_t>(kImageBytes & 0xFF),  static_cast<uint8_t>(kImageBytes >> 8)};
    // Character and attribute are interleaved, the order of text-mode video memory.
    for (size_t cell = 0; cell < characters.size(); ++cell) {
        file.push_back(characters[cell]);
        file.push_back(attributes[cell]);
    }
    return {};
}

// The text file is read first and the colours only if that succeeds. The image is added only if
// both parse.
GenStatus MakeStartScreen(const std::filesystem::path& contentDir, std::vector<GeneratedFile>& files) {
    const std::filesystem::path textPath = contentDir / "startscreen.txt";
    const std::filesystem::path coloursPath = contentDir / "startscreen.colours";
    std::string text;
    std::string colours;
    GenStatus status = ReadWholeFile(textPath, text);
    if (status.ok) {
        status = ReadWholeFile(coloursPath, colours);
    }
    std::vector<uint8_t> bytes;
    if (status.ok) {
        status = BuildStartScreen(text, textPath.string(), colours, coloursPath.string(), bytes);
    }
    if (status.ok) {
        files.push_back({"kv8start.scr", std::move(bytes)});
    }
    return status;
}
