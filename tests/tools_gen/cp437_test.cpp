// UTF-8 content to DOS text: the characters the magazine uses, line ends,
// and the errors that must name the file and line.

#include "tools/gen/cp437.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// Takes ints so that character literals and codes above 7Fh can be mixed in one brace list without
// narrowing errors.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> bytes;
    for (int v : values) {
        bytes.push_back(static_cast<uint8_t>(v));
    }
    return bytes;
}

// A failed conversion records a test failure with its error text. The bytes are still returned, so
// the caller's comparison shows what came back.
std::vector<uint8_t> Converted(std::string_view text) {
    const TextConversion result = ConvertToDosText(text, "test.bmt");
    EXPECT_TRUE(result.ok) << result.error;
    return result.bytes;
}

}  // namespace

TEST(DosText, ConvertsGermanTextAndBoxDrawing) {
    const struct {
        const char* utf8;
        std::vector<uint8_t> dos;
    } cases[] = {
        {"Grüße", Bytes({'G', 'r', 0x81, 0xE1, 'e'})},
        {"ÄÖÜäöü", Bytes({0x8E, 0x99, 0x9A, 0x84, 0x94, 0x81})},
        {"┌─┐│└┘", Bytes({0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xD9})},
        {"╔═╗║╚╝", Bytes({0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xBC})},
        {"░▒▓█ ½ ° ±", Bytes({0xB0, 0xB1, 0xB2, 0xDB, ' ', 0xAB, ' ', 0xF8, ' ', 0xF1})},
        {"§ 218", Bytes({0x15, ' ', '2', '1', '8'})},
        {"a\tb", Bytes({'a', 0x09, 'b'})},
    };
    // Streams the UTF-8 source on a mismatch, so the failure report names the case that failed.
    for (const auto& c : cases) {
        EXPECT_EQ(Converted(c.utf8), c.dos) << c.utf8;
    }
}

TEST(DosText, LineEndsBecomeCarriageReturnLineFeed) {
    // A lone LF becomes CR LF, including the final one.
    EXPECT_EQ(Converted("a\nb\n"), Bytes({'a', 0x0D, 0x0A, 'b', 0x0D, 0x0A}));
    EXPECT_EQ(Converted("a\r\nb"), Bytes({'a', 0x0D, 0x0A, 'b'}));  // no CR CR LF
    EXPECT_EQ(Converted("\n\n"), Bytes({0x0D, 0x0A, 0x0D, 0x0A}));
    EXPECT_EQ(Converted("\xEF\xBB\xBFok"), Bytes({'o', 'k'}));  // byte-order mark dropped
    EXPECT_EQ(Converted(""), Bytes({}));
}

TEST(DosText, ErrorsNameFileLineAndCharacter) {
    const struct {
        const char* utf8;
        const char* place;
        const char* what;
    } cases[] = {
        {"eins\nzwei\n\xE2\x80\x9EZitat\xE2\x80\x9C\n", "test.bmt:3:1:", "U+201E"},  // „
        {"ok\nein \xE2\x80\x94 Strich", "test.bmt:2:5:", "U+2014"},                  // —
        {"20 \xE2\x82\xAC", "test.bmt:1:4:", "U+20AC"},                              // €
        {"Pfeil \xE2\x86\x92", "test.bmt:1:7:", "U+2192"},  // → would be 1Ah, end of a DOS text
        {"bell\x07", "test.bmt:1:5:", "control character"},
        {"a\nkaputt \xC3(", "test.bmt:2:", "not valid UTF-8"},
        {"\xC0\xAF", "test.bmt:1:", "not valid UTF-8"},  // overlong "/"
    };
    for (const auto& c : cases) {
        const TextConversion result = ConvertToDosText(c.utf8, "test.bmt");
        EXPECT_FALSE(result.ok) << c.utf8;
        EXPECT_NE(result.error.find(c.place), std::string::npos) << result.error;
        EXPECT_NE(result.error.find(c.what), std::string::npos) << result.error;
        // A failed conversion returns no partial output.
        EXPECT_TRUE(result.bytes.empty());
    }
}

TEST(DosText, ScreenImagesMayUseEveryGlyph) {
    uint8_t code = 0;
    // Screen images may use codes that act as controls in a text file. The arrow is 1Ah and the
    // note is 0Dh, a carriage return, so TextFile refuses the note but still accepts the triangle
    // at 10h.
    EXPECT_TRUE(Cp437FromUnicode(U'→', Cp437Use::ScreenImage, code));
    EXPECT_EQ(code, 0x1A);
    EXPECT_TRUE(Cp437FromUnicode(U'♪', Cp437Use::ScreenImage, code));
    EXPECT_EQ(code, 0x0D);
    EXPECT_FALSE(Cp437FromUnicode(U'♪', Cp437Use::TextFile, code));
    EXPECT_TRUE(Cp437FromUnicode(U'►', Cp437Use::TextFile, code));
    EXPECT_EQ(code, 0x10);
}

// glibc's iconv as a second opinion on the upper half of the code page.
TEST(DosText, UpperHalfAgreesWithIconv) {
    // mkstemp fills in the XXXXXX in place, so the name must be a writable array, not a pointer to
    // a literal.
    char path[] = "/tmp/kv8cp437-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    // Writes the 128 upper codes in order, so iconv's output decodes to characters indexed by code
    // minus 80h.
    for (int code = 0x80; code <= 0xFF; ++code) {
        const char byte = static_cast<char>(code);
        ASSERT_EQ(write(fd, &byte, 1), 1);
    }
    close(fd);
    const std::string command = std::string("iconv -f CP437 -t UTF-8 ") + path;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr) << "iconv is needed (libc-bin)";
    std::string utf8;
    char buffer[1024];
    size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        utf8.append(buffer, got);
    }
    // pclose gives the wait status, and 0 means iconv exited with 0. The file is removed before
    // the assertion, so a failure leaves nothing behind.
    const int status = pclose(pipe);
    std::remove(path);
    ASSERT_EQ(status, 0) << "iconv failed";
    std::u32string characters;
    ASSERT_TRUE(DecodeUtf8(utf8, characters));
    ASSERT_EQ(characters.size(), 128u);
    for (int i = 0; i < 128; ++i) {
        uint8_t code = 0;
        // Each character iconv produced must map back, in text-file mode, to the very code it came
        // from.
        EXPECT_TRUE(Cp437FromUnicode(characters[i], Cp437Use::TextFile, code)) << "code " << std::hex << 0x80 + i;
        EXPECT_EQ(code, 0x80 + i);
    }
}
