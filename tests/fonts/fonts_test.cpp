// The three character sets: every code has a glyph where one belongs, and
// the line graphics join seamlessly from cell to cell, whatever the design.

#include "machine/vga/fonts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "reader/shell/article_font.h"

namespace {

struct FontCase {
    const char* name;
    const uint8_t* glyphs;
    int height;
};

void PrintTo(const FontCase& font, std::ostream* out) { *out << font.name; }

const FontCase kFonts[] = {
    {"Adapter8x16", kFont8x16, 16},
    {"Adapter8x8", kFont8x8, 8},
    {"Article", articleFont, 16},
};

class FontTest : public testing::TestWithParam<FontCase> {
  protected:
    int Height() const { return GetParam().height; }
    uint8_t Row(int code, int y) const { return GetParam().glyphs[code * Height() + y]; }
    bool Pixel(int code, int y, int x) const { return (Row(code, y) >> (7 - x)) & 1; }

    // The left or right edge of a glyph, one bit per row, top row first.
    std::vector<bool> Column(int code, int x) const {
        std::vector<bool> column;
        for (int y = 0; y < Height(); ++y) {
            column.push_back(Pixel(code, y, x));
        }
        return column;
    }
    int Ink(int code) const {
        int n = 0;
        for (int y = 0; y < Height(); ++y) {
            n += __builtin_popcount(Row(code, y));
        }
        return n;
    }
};

TEST_P(FontTest, BlankCodesAreEmptyAndFullBlockIsFull) {
    for (int code : {0x00, 0x20, 0xFF}) {
        EXPECT_EQ(Ink(code), 0) << "code " << std::hex << code;
    }
    for (int y = 0; y < Height(); ++y) {
        EXPECT_EQ(Row(0xDB, y), 0xFF) << "row " << y;
    }
}

TEST_P(FontTest, EveryVisibleCodeHasInk) {
    for (int code = 0x01; code <= 0xFE; ++code) {
        if (code != 0x20) {
            EXPECT_GT(Ink(code), 0) << "code " << std::hex << code;
        }
    }
}

TEST_P(FontTest, HalfBlocksSplitTheCellBetweenThem) {
    for (int y = 0; y < Height(); ++y) {
        EXPECT_EQ(Row(0xDC, y) | Row(0xDF, y), 0xFF) << "row " << y;
        EXPECT_EQ(Row(0xDC, y) & Row(0xDF, y), 0) << "row " << y;
        EXPECT_EQ(Row(0xDD, y) | Row(0xDE, y), 0xFF) << "row " << y;
        EXPECT_EQ(Row(0xDD, y) & Row(0xDE, y), 0) << "row " << y;
    }
}

// What leaves each box-drawing glyph at its four edges (0 nothing, 1 a
// single line, 2 a double line), and into how many separate strokes the
// glyph falls: ╬ is four corners, ╤ the upper line apart from the lower line
// with its stem. Written out here rather than shared with the fonts, so that
// a slip in either shows.
struct BoxCase {
    int code;
    const char* upDownLeftRight;
    int strokes;
};

const BoxCase kBoxes[] = {
    {0xB3, "1100", 1}, {0xB4, "1110", 1}, {0xB5, "1120", 1}, {0xB6, "2210", 2}, {0xB7, "0210", 1}, {0xB8, "0120", 1},
    {0xB9, "2220", 3}, {0xBA, "2200", 2}, {0xBB, "0220", 2}, {0xBC, "2020", 2}, {0xBD, "2010", 1}, {0xBE, "1020", 1},
    {0xBF, "0110", 1}, {0xC0, "1001", 1}, {0xC1, "1011", 1}, {0xC2, "0111", 1}, {0xC3, "1101", 1}, {0xC4, "0011", 1},
    {0xC5, "1111", 1}, {0xC6, "1102", 1}, {0xC7, "2201", 2}, {0xC8, "2002", 2}, {0xC9, "0202", 2}, {0xCA, "2022", 3},
    {0xCB, "0222", 3}, {0xCC, "2202", 3}, {0xCD, "0022", 2}, {0xCE, "2222", 4}, {0xCF, "1022", 2}, {0xD0, "2011", 1},
    {0xD1, "0122", 2}, {0xD2, "0211", 1}, {0xD3, "2001", 1}, {0xD4, "1002", 1}, {0xD5, "0102", 1}, {0xD6, "0201", 1},
    {0xD7, "2211", 1}, {0xD8, "1122", 1}, {0xD9, "1010", 1}, {0xDA, "0101", 1},
};

TEST_P(FontTest, StraightLinesRunEdgeToEdgeWithDoublesAroundSingles) {
    // ─ and ═ are whole rows, │ and ║ the same byte in every row.
    for (int code : {0xC4, 0xCD}) {
        for (int y = 0; y < Height(); ++y) {
            EXPECT_TRUE(Row(code, y) == 0 || Row(code, y) == 0xFF) << std::hex << code;
        }
    }
    for (int code : {0xB3, 0xBA}) {
        for (int y = 1; y < Height(); ++y) {
            EXPECT_EQ(Row(code, y), Row(code, 0)) << std::hex << code;
        }
    }
    // The two lines of a double pair lie either side of the single line.
    auto span = [](const std::vector<bool>& bits, int& first, int& last) {
        first = -1;
        for (int i = 0; i < int(bits.size()); ++i) {
            if (bits[i]) {
                first = first < 0 ? i : first;
                last = i;
            }
        }
    };
    int s0, s1, d0, d1;
    span(Column(0xC4, 0), s0, s1);
    span(Column(0xCD, 0), d0, d1);
    ASSERT_GE(s0, 0);
    ASSERT_GE(d0, 0);
    EXPECT_LT(d0, s0);
    EXPECT_GT(d1, s1);
    EXPECT_EQ(d0 + d1, s0 + s1) << "double pair not centred on the single line";
    std::vector<bool> single, pair;
    for (int x = 0; x < 8; ++x) {
        single.push_back(Pixel(0xB3, 0, x));
        pair.push_back(Pixel(0xBA, 0, x));
    }
    span(single, s0, s1);
    span(pair, d0, d1);
    ASSERT_GE(s0, 0);
    ASSERT_GE(d0, 0);
    EXPECT_LT(d0, s0);
    EXPECT_GT(d1, s1);
    EXPECT_EQ(d0 + d1, s0 + s1) << "double pair not centred on the single line";
}

// Each arm leaves the cell exactly where │ ║ ─ ═ do, so that any two glyphs
// placed side by side or one above the other meet without a gap or a step;
// a glyph without an arm on a side leaves that edge clear.
TEST_P(FontTest, BoxDrawingArmsMeetTheStraightLinesAtTheEdges) {
    const int bottom = Height() - 1;
    for (const BoxCase& box : kBoxes) {
        SCOPED_TRACE(testing::Message() << "code " << std::hex << box.code);
        const int up = box.upDownLeftRight[0] - '0';
        const int down = box.upDownLeftRight[1] - '0';
        const int left = box.upDownLeftRight[2] - '0';
        const int right = box.upDownLeftRight[3] - '0';
        const uint8_t vertical[3] = {0, Row(0xB3, 0), Row(0xBA, 0)};
        EXPECT_EQ(Row(box.code, 0), vertical[up]) << "top edge";
        EXPECT_EQ(Row(box.code, bottom), vertical[down]) << "bottom edge";
        const std::vector<bool> none(Height(), false);
        const std::vector<bool> horizontal[3] = {none, Column(0xC4, 0), Column(0xCD, 0)};
        EXPECT_EQ(Column(box.code, 0), horizontal[left]) << "left edge";
        EXPECT_EQ(Column(box.code, 7), horizontal[right]) << "right edge (also the ninth column)";
    }
}

// A single-line junction is ─ and │ cut where they cross: each arm runs from
// its edge to the far side of the crossing, no shorter (a gap) and no longer
// (a stub).
TEST_P(FontTest, SingleLineJunctionsAreTheStraightLinesCutAtTheCrossing) {
    int rowFirst = -1, rowLast = -1, colFirst = -1, colLast = -1;
    for (int y = 0; y < Height(); ++y) {
        if (Row(0xC4, y) != 0) {
            rowFirst = rowFirst < 0 ? y : rowFirst;
            rowLast = y;
        }
    }
    for (int x = 0; x < 8; ++x) {
        if (Pixel(0xB3, 0, x)) {
            colFirst = colFirst < 0 ? x : colFirst;
            colLast = x;
        }
    }
    ASSERT_GE(rowFirst, 0);
    ASSERT_GE(colFirst, 0);
    for (const BoxCase& box : kBoxes) {
        const std::string arms = box.upDownLeftRight;
        if (arms.find('2') != std::string::npos) {
            continue;
        }
        SCOPED_TRACE(testing::Message() << "code " << std::hex << box.code);
        for (int y = 0; y < Height(); ++y) {
            for (int x = 0; x < 8; ++x) {
                const bool vertical = Pixel(0xB3, y, x);
                const bool horizontal = Pixel(0xC4, y, x);
                const bool expected =
                    (arms[0] == '1' && vertical && y <= rowLast) || (arms[1] == '1' && vertical && y >= rowFirst) ||
                    (arms[2] == '1' && horizontal && x <= colLast) || (arms[3] == '1' && horizontal && x >= colFirst);
                EXPECT_EQ(Pixel(box.code, y, x), expected) << "pixel row " << y << ", column " << x;
            }
        }
    }
}

// A single arm that stops short of a double line, or a double line cut short,
// leaves one stroke too many; every stroke must also reach the cell edge, so
// that none floats inside the cell.
TEST_P(FontTest, BoxDrawingFallsIntoItsStrokesEachReachingTheEdge) {
    const int h = Height();
    for (const BoxCase& box : kBoxes) {
        SCOPED_TRACE(testing::Message() << "code " << std::hex << box.code);
        std::vector<bool> seen(h * 8, false);
        int strokes = 0;
        for (int start = 0; start < h * 8; ++start) {
            if (!Pixel(box.code, start / 8, start % 8) || seen[start]) {
                continue;
            }
            bool touchesEdge = false;
            std::vector<int> stack = {start};
            seen[start] = true;
            while (!stack.empty()) {
                const int y = stack.back() / 8, x = stack.back() % 8;
                stack.pop_back();
                touchesEdge |= y == 0 || y == h - 1 || x == 0 || x == 7;
                const int dy[] = {-1, 1, 0, 0}, dx[] = {0, 0, -1, 1};
                for (int k = 0; k < 4; ++k) {
                    const int ny = y + dy[k], nx = x + dx[k];
                    if (ny >= 0 && ny < h && nx >= 0 && nx < 8 && Pixel(box.code, ny, nx) && !seen[ny * 8 + nx]) {
                        seen[ny * 8 + nx] = true;
                        stack.push_back(ny * 8 + nx);
                    }
                }
            }
            EXPECT_TRUE(touchesEdge) << "a stroke through row " << start / 8 << ", column " << start % 8
                                     << " floats free of the edges";
            ++strokes;
        }
        EXPECT_EQ(strokes, box.strokes);
    }
}

INSTANTIATE_TEST_SUITE_P(AllSets, FontTest, testing::ValuesIn(kFonts),
                         [](const testing::TestParamInfo<FontCase>& testCase) { return testCase.param.name; });

// The text font's U with strokes that met in a point read as a V ("VNTER
// DER LVPE"): its two strokes, and Ü's, go straight down to a flat bottom
// that joins them.
TEST(ArticleFont, CapitalUHasStraightStrokesAndAFlatBottom) {
    auto pixel = [](int code, int y, int x) { return (articleFont[code * 16 + y] >> (7 - x)) & 1; };
    for (int code : {0x55, 0x9A}) {
        SCOPED_TRACE(code);
        int top = 3, bottom = 12;  // capitals' rows
        for (int y = top; y < bottom; ++y)
            for (int x : {0, 1, 5, 6}) EXPECT_TRUE(pixel(code, y, x)) << "stroke, row " << y << ", column " << x;
        for (int x = 1; x <= 5; ++x) EXPECT_TRUE(pixel(code, bottom, x)) << "bottom, column " << x;
        EXPECT_FALSE(pixel(code, bottom + 1, 3)) << "nothing below the baseline";
    }
}

}  // namespace
