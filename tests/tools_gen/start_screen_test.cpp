// The launcher's start screen: header, cells, and the content's own screen.

#include "tools/gen/start_screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Each of the `count` copies ends with "\n"; a count of 0 gives an empty string.
std::string Lines(int count, const std::string& line) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += line + "\n";
    }
    return text;
}

std::string Colours(int mapLines, const std::string& mapLine) {
    return "# comment\nlegend . 17 grey on blue\nlegend A 4E yellow on red\nmap\n" + Lines(mapLines, mapLine);
}

// A full-width map line that gives all 80 columns the '.' attribute.
const std::string kPlainMap(80, '.');

// After the header come 25 × 80 cells of two bytes each, character then attribute. Row 1, column 0
// is 160 bytes past the header.
uint8_t CharAt(const std::vector<uint8_t>& file, int row, int column) {
    return file[kStartScreenHeaderSize + (row * kScreenColumns + column) * 2];
}

uint8_t AttributeAt(const std::vector<uint8_t>& file, int row, int column) {
    return file[kStartScreenHeaderSize + (row * kScreenColumns + column) * 2 + 1];
}

std::string RowText(const std::vector<uint8_t>& file, int row) {
    std::string text;
    for (int column = 0; column < kScreenColumns; ++column) {
        text += static_cast<char>(CharAt(file, row, column));
    }
    return text;
}

}  // namespace

TEST(StartScreen, HeaderSaysTextScreenAndCellsFollow) {
    // One text line and 24 empty ones give the 25 rows a screen needs.
    const std::string text = "Wählen ╔═╗\n" + Lines(24, "");
    // The first map line starts with "AA", so only columns 0 and 1 of row 0 get attribute 4Eh.
    const std::string colours = Colours(1, "AA" + std::string(78, '.')) + Lines(24, kPlainMap);
    std::vector<uint8_t> file;
    const GenStatus status = BuildStartScreen(text, "t.txt", colours, "t.colours", file);
    ASSERT_TRUE(status.ok) << status.message;
    // A 7-byte header plus 80 × 25 × 2 = 4000 bytes of cells.
    ASSERT_EQ(file.size(), 7u + 4000u);
    // The header's words are little-endian. The check skips byte 0 and starts at byte 1.
    EXPECT_EQ(file[1] | file[2] << 8, 0xB800);  // segment
    EXPECT_EQ(file[3] | file[4] << 8, 0);       // offset
    EXPECT_EQ(file[5] | file[6] << 8, 4000);    // length
    EXPECT_EQ(CharAt(file, 0, 0), 'W');
    EXPECT_EQ(CharAt(file, 0, 1), 0x84);  // ä
    EXPECT_EQ(CharAt(file, 0, 7), 0xC9);  // ╔
    EXPECT_EQ(CharAt(file, 0, 79), ' ');  // short lines are padded
    EXPECT_EQ(CharAt(file, 24, 0), ' ');
    EXPECT_EQ(AttributeAt(file, 0, 0), 0x4E);
    EXPECT_EQ(AttributeAt(file, 0, 1), 0x4E);
    EXPECT_EQ(AttributeAt(file, 0, 2), 0x17);
    EXPECT_EQ(AttributeAt(file, 24, 79), 0x17);
}

TEST(StartScreen, MalformedSourcesAreRefusedWithTheirPlace) {
    const std::string goodText = Lines(25, "x");
    const std::string goodColours = Colours(25, kPlainMap);
    const struct {
        const char* name;
        std::string text;
        std::string colours;
        const char* expected;
    } cases[] = {
        {"24 lines", Lines(24, "x"), goodColours, "t.txt: 24 lines"},
        {"81 characters", std::string(81, 'x') + "\n" + Lines(24, "x"), goodColours, "t.txt:1:"},
        {"no form", Lines(3, "x") + "\xE2\x82\xAC\n" + Lines(21, "x"), goodColours, "t.txt:4:"},
        {"unknown key", goodText, Colours(2, kPlainMap) + "B" + kPlainMap.substr(1) + "\n" + Lines(22, kPlainMap),
         "t.colours:7:"},
        {"short map line", goodText, Colours(25, kPlainMap.substr(1)), "t.colours:5:"},
        {"24 map lines", goodText, Colours(24, kPlainMap), "t.colours:"},
        {"bad legend", goodText, "legend x 1\nmap\n" + Lines(25, kPlainMap), "t.colours:1:"},
    };
    // Each failure must name the file and, where a line is at fault, its line. A wrong line count
    // is named by count, as in "24 lines", or by the file alone.
    for (const auto& c : cases) {
        std::vector<uint8_t> file;
        const GenStatus status = BuildStartScreen(c.text, "t.txt", c.colours, "t.colours", file);
        EXPECT_FALSE(status.ok) << c.name;
        EXPECT_NE(status.message.find(c.expected), std::string::npos) << c.name << ": " << status.message;
    }
}

TEST(StartScreen, IssueScreenInvitesBothChoicesInGerman) {
    // The test reads the real content folder, so it depends on KV8_SOURCE_DIR being set.
    const char* source = std::getenv("KV8_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::vector<GeneratedFile> files;
    const GenStatus status = MakeStartScreen(std::string(source) + "/content", files);
    ASSERT_TRUE(status.ok) << status.message;
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].name, "kv8start.scr");
    std::string screen;
    // The screen is rebuilt row by row with line breaks, so each phrase searched for must lie
    // within a single row.
    for (int row = 0; row < kScreenRows; ++row) {
        screen += RowText(files[0].bytes, row) + "\n";
    }
    EXPECT_NE(screen.find("KORVALIND"), std::string::npos) << screen;
    EXPECT_NE(screen.find("A U S G A B E   8"), std::string::npos);
    EXPECT_NE(screen.find("1   Intro und Magazin"), std::string::npos);
    EXPECT_NE(screen.find("2   nur das Magazin"), std::string::npos);
    // Nothing blinks by accident, and no text is drawn in its own background.
    for (int row = 0; row < kScreenRows; ++row) {
        for (int column = 0; column < kScreenColumns; ++column) {
            const uint8_t attribute = AttributeAt(files[0].bytes, row, column);
            // Bit 7 of a text-mode attribute is the blink bit.
            EXPECT_EQ(attribute & 0x80, 0) << row << "," << column;
            if (CharAt(files[0].bytes, row, column) != ' ') {
                // A non-blank cell's foreground, the low four bits, must differ from its
                // background, bits 4 to 6.
                EXPECT_NE(attribute & 0x0F, (attribute >> 4) & 0x07) << row << "," << column;
            }
        }
    }
}
