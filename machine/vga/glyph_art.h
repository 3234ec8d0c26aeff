#pragma once
// Compile-time help for writing a character set as pictures in the source.
//
// Glyphs are drawn in strips of eight, side by side, one text line per pixel
// row: '#' is a set pixel, '.' a clear one, one space between two glyphs. The
// line-graphics range B0h-DFh (shades, box drawing, blocks) is computed from
// a few measures instead, so that the lines of neighbouring cells always
// meet: a hand-drawn box corner that is one pixel off shows as a gap in
// every frame on the screen.
//
// A character set is built once, at compile time, into a GlyphTable; any
// mistake in a picture (a stray character, a short row, a code drawn twice or
// not at all) stops the compilation.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

struct GlyphStrip {
    int firstCode;          // code of the leftmost glyph
    std::string_view rows;  // all rows of the strip, concatenated
};

// Where the lines of the box-drawing characters run, counted from the top
// row and the leftmost column. A single line is `thickness` pixels wide and
// starts at centreRow / centreColumn; the two lines of a double pair start
// `doubleOffset` pixels before and after it.
struct LineArtMeasures {
    int centreRow;
    int centreColumn;
    int thickness;
    int doubleOffsetRows;
    int doubleOffsetColumns;
};

template <int Height>
using GlyphTable = std::array<uint8_t, 256 * Height>;

namespace glyph_art {

inline constexpr int kGlyphCount = 256;
inline constexpr int kGlyphWidth = 8;
inline constexpr int kStripGlyphs = 8;
inline constexpr int kFirstLineArt = 0xB0;
inline constexpr int kLastLineArt = 0xDF;

// The arms of one box-drawing character: 0 none, 1 single, 2 double line.
struct BoxArms {
    int up, down, left, right;
};

// B3h-DAh in code order.
inline constexpr BoxArms kBoxArms[] = {
    {1, 1, 0, 0}, {1, 1, 1, 0}, {1, 1, 2, 0}, {2, 2, 1, 0},  // B3 B4 B5 B6
    {0, 2, 1, 0}, {0, 1, 2, 0}, {2, 2, 2, 0}, {2, 2, 0, 0},  // B7 B8 B9 BA
    {0, 2, 2, 0}, {2, 0, 2, 0}, {2, 0, 1, 0}, {1, 0, 2, 0},  // BB BC BD BE
    {0, 1, 1, 0}, {1, 0, 0, 1}, {1, 0, 1, 1}, {0, 1, 1, 1},  // BF C0 C1 C2
    {1, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}, {1, 1, 0, 2},  // C3 C4 C5 C6
    {2, 2, 0, 1}, {2, 0, 0, 2}, {0, 2, 0, 2}, {2, 0, 2, 2},  // C7 C8 C9 CA
    {0, 2, 2, 2}, {2, 2, 0, 2}, {0, 0, 2, 2}, {2, 2, 2, 2},  // CB CC CD CE
    {1, 0, 2, 2}, {2, 0, 1, 1}, {0, 1, 2, 2}, {0, 2, 1, 1},  // CF D0 D1 D2
    {2, 0, 0, 1}, {1, 0, 0, 2}, {0, 1, 0, 2}, {0, 2, 0, 1},  // D3 D4 D5 D6
    {2, 2, 1, 1}, {1, 1, 2, 2}, {1, 0, 1, 0}, {0, 1, 0, 1},  // D7 D8 D9 DA
};
inline constexpr int kFirstBox = 0xB3;
inline constexpr int kLastBox = 0xDA;

struct Span {
    int first, last;
    constexpr bool Holds(int v) const { return v >= first && v <= last; }
};

// The pixels of one cell, as a little canvas for the generators below.
template <int Height>
struct Cell {
    bool px[Height][kGlyphWidth] = {};

    constexpr void Fill(Span rows, Span cols) {
        for (int y = rows.first < 0 ? 0 : rows.first; y <= rows.last && y < Height; ++y) {
            for (int x = cols.first < 0 ? 0 : cols.first; x <= cols.last && x < kGlyphWidth; ++x) {
                px[y][x] = true;
            }
        }
    }
};

// Two lines of a double pair are the edges of a road between them; a pixel
// of the road is drawn when open ground lies within `thickness` of it. The
// roads of the arms run on past the cell, so no edge is drawn where a line
// leaves the cell, and corners and crossings fall out of the same rule.
struct DoubleRoad {
    BoxArms arms;
    Span roadRows, roadCols;      // across a horizontal / vertical double pair
    Span singleRows, singleCols;  // a single line's rows / columns

    constexpr bool Holds(int y, int x) const {
        const bool doubleBoth = (arms.up == 2 || arms.down == 2) && (arms.left == 2 || arms.right == 2);
        // How far a vertical road reaches towards the centre, and a horizontal one.
        const Span vJoin = doubleBoth ? roadRows : singleRows;
        const Span hJoin = doubleBoth ? roadCols : singleCols;
        if (doubleBoth && roadRows.Holds(y) && roadCols.Holds(x)) {
            return true;
        }
        if (roadCols.Holds(x) && ((arms.up == 2 && y <= vJoin.last) || (arms.down == 2 && y >= vJoin.first))) {
            return true;
        }
        return roadRows.Holds(y) && ((arms.left == 2 && x <= hJoin.last) || (arms.right == 2 && x >= hJoin.first));
    }

    constexpr bool NearOpenGround(int y, int x, int reach) const {
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                if (!Holds(y + dy, x + dx)) {
                    return true;
                }
            }
        }
        return false;
    }
};

template <int Height>
constexpr Cell<Height> BoxCell(BoxArms arms, LineArtMeasures m) {
    const Span singleRows{m.centreRow, m.centreRow + m.thickness - 1};
    const Span singleCols{m.centreColumn, m.centreColumn + m.thickness - 1};
    const Span roadRows{m.centreRow - m.doubleOffsetRows, singleRows.last + m.doubleOffsetRows};
    const Span roadCols{m.centreColumn - m.doubleOffsetColumns, singleCols.last + m.doubleOffsetColumns};
    const int t = m.thickness;
    Cell<Height> cell;

    const DoubleRoad road{arms, roadRows, roadCols, singleRows, singleCols};
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < kGlyphWidth; ++x) {
            cell.px[y][x] = road.Holds(y, x) && road.NearOpenGround(y, x, t);
        }
    }

    // A single line runs through when it has arms on both sides; otherwise it
    // stops at the centre, at the near line of a double pair that crosses its
    // path, or at the far line of a double pair that ends there.
    const bool anyDouble = arms.up == 2 || arms.down == 2 || arms.left == 2 || arms.right == 2;
    const bool horizontalThrough = arms.left == 2 && arms.right == 2;
    const bool verticalThrough = arms.up == 2 && arms.down == 2;
    if (arms.up == 1) {
        const int stop = arms.down == 1      ? Height - 1
                         : !anyDouble        ? singleRows.last
                         : horizontalThrough ? roadRows.first + t - 1
                                             : roadRows.last;
        cell.Fill({0, stop}, singleCols);
    }
    if (arms.down == 1) {
        const int start = arms.up == 1        ? 0
                          : !anyDouble        ? singleRows.first
                          : horizontalThrough ? roadRows.last - t + 1
                                              : roadRows.first;
        cell.Fill({start, Height - 1}, singleCols);
    }
    if (arms.left == 1) {
        const int stop = arms.right == 1   ? kGlyphWidth - 1
                         : !anyDouble      ? singleCols.last
                         : verticalThrough ? roadCols.first + t - 1
                                           : roadCols.last;
        cell.Fill(singleRows, {0, stop});
    }
    if (arms.right == 1) {
        const int start = arms.left == 1    ? 0
                          : !anyDouble      ? singleCols.first
                          : verticalThrough ? roadCols.last - t + 1
                                            : roadCols.first;
        cell.Fill(singleRows, {start, kGlyphWidth - 1});
    }
    return cell;
}

// Light, medium and dark shade: a quarter, half and three quarters of the
// pixels, spread evenly so that a shaded area shows no stripes.
template <int Height>
constexpr Cell<Height> ShadeCell(int level) {
    Cell<Height> cell;
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < kGlyphWidth; ++x) {
            const bool quarter = x % 4 == (y % 2) * 2;
            const bool half = (x + y) % 2 == 0;
            cell.px[y][x] = level == 0 ? quarter : level == 1 ? half : !quarter;
        }
    }
    return cell;
}

// Full block, lower half, left half, right half, upper half (DBh-DFh).
template <int Height>
constexpr Cell<Height> BlockCell(int code) {
    Cell<Height> cell;
    const int half = Height / 2;
    switch (code) {
        case 0xDB: cell.Fill({0, Height - 1}, {0, 7}); break;
        case 0xDC: cell.Fill({half, Height - 1}, {0, 7}); break;
        case 0xDD: cell.Fill({0, Height - 1}, {0, 3}); break;
        case 0xDE: cell.Fill({0, Height - 1}, {4, 7}); break;
        default: cell.Fill({0, half - 1}, {0, 7}); break;
    }
    return cell;
}

template <int Height>
constexpr Cell<Height> LineArtCell(int code, LineArtMeasures m) {
    if (code < kFirstBox) {
        return ShadeCell<Height>(code - kFirstLineArt);
    }
    if (code <= kLastBox) {
        return BoxCell<Height>(kBoxArms[code - kFirstBox], m);
    }
    return BlockCell<Height>(code);
}

// A failed check here is a mistake in a picture; the throw makes the
// compiler say where.
constexpr void Require(bool ok, const char* what) {
    if (!ok) {
        throw what;
    }
}

}  // namespace glyph_art

// Builds a whole character set: the strips give every code outside B0h-DFh,
// each exactly once; the line-graphics range follows the measures.
template <int Height, std::size_t StripCount>
constexpr GlyphTable<Height> BuildGlyphTable(const GlyphStrip (&strips)[StripCount], LineArtMeasures measures) {
    using namespace glyph_art;
    GlyphTable<Height> table{};
    bool drawn[kGlyphCount] = {};
    constexpr int lineLength = kStripGlyphs * (kGlyphWidth + 1) - 1;

    for (const GlyphStrip& strip : strips) {
        Require(strip.rows.size() == std::size_t(lineLength * Height), "strip of the wrong size");
        for (int g = 0; g < kStripGlyphs; ++g) {
            const int code = strip.firstCode + g;
            Require(code >= 0 && code < kGlyphCount, "code out of range");
            Require(!drawn[code], "code drawn twice");
            Require(code < kFirstLineArt || code > kLastLineArt, "line graphics are computed");
            drawn[code] = true;
            for (int y = 0; y < Height; ++y) {
                uint8_t bits = 0;
                for (int x = 0; x < kGlyphWidth; ++x) {
                    const char c = strip.rows[y * lineLength + g * (kGlyphWidth + 1) + x];
                    Require(c == '#' || c == '.', "stray character in a glyph");
                    bits = uint8_t(bits << 1 | (c == '#' ? 1 : 0));
                }
                table[code * Height + y] = bits;
            }
            if (g + 1 < kStripGlyphs) {
                for (int y = 0; y < Height; ++y) {
                    Require(strip.rows[y * lineLength + g * (kGlyphWidth + 1) + kGlyphWidth] == ' ',
                            "glyphs not separated by one space");
                }
            }
        }
    }

    for (int code = kFirstLineArt; code <= kLastLineArt; ++code) {
        const auto cell = LineArtCell<Height>(code, measures);
        for (int y = 0; y < Height; ++y) {
            uint8_t bits = 0;
            for (int x = 0; x < kGlyphWidth; ++x) {
                bits = uint8_t(bits << 1 | (cell.px[y][x] ? 1 : 0));
            }
            table[code * Height + y] = bits;
        }
        drawn[code] = true;
    }
    for (bool d : drawn) {
        Require(d, "code not drawn");
    }
    return table;
}

// A C array (what the BIOS and the programs hand around by address) cannot be
// initialised from a std::array, so its elements are spelled out.
#define KV8_GLYPH_BYTES_16(t, i)                                                                            \
    t[(i)], t[(i) + 1], t[(i) + 2], t[(i) + 3], t[(i) + 4], t[(i) + 5], t[(i) + 6], t[(i) + 7], t[(i) + 8], \
        t[(i) + 9], t[(i) + 10], t[(i) + 11], t[(i) + 12], t[(i) + 13], t[(i) + 14], t[(i) + 15]
#define KV8_GLYPH_BYTES_128(t, i)                                                                          \
    KV8_GLYPH_BYTES_16(t, (i)), KV8_GLYPH_BYTES_16(t, (i) + 16), KV8_GLYPH_BYTES_16(t, (i) + 32),          \
        KV8_GLYPH_BYTES_16(t, (i) + 48), KV8_GLYPH_BYTES_16(t, (i) + 64), KV8_GLYPH_BYTES_16(t, (i) + 80), \
        KV8_GLYPH_BYTES_16(t, (i) + 96), KV8_GLYPH_BYTES_16(t, (i) + 112)
#define KV8_GLYPH_BYTES_1024(t, i)                                                                               \
    KV8_GLYPH_BYTES_128(t, (i)), KV8_GLYPH_BYTES_128(t, (i) + 128), KV8_GLYPH_BYTES_128(t, (i) + 256),           \
        KV8_GLYPH_BYTES_128(t, (i) + 384), KV8_GLYPH_BYTES_128(t, (i) + 512), KV8_GLYPH_BYTES_128(t, (i) + 640), \
        KV8_GLYPH_BYTES_128(t, (i) + 768), KV8_GLYPH_BYTES_128(t, (i) + 896)
#define KV8_GLYPH_BYTES_2048(t) KV8_GLYPH_BYTES_1024(t, 0), KV8_GLYPH_BYTES_1024(t, 1024)
#define KV8_GLYPH_BYTES_3584(t)                                                                   \
    KV8_GLYPH_BYTES_1024(t, 0), KV8_GLYPH_BYTES_1024(t, 1024), KV8_GLYPH_BYTES_1024(t, 2048),     \
        KV8_GLYPH_BYTES_128(t, 3072), KV8_GLYPH_BYTES_128(t, 3200), KV8_GLYPH_BYTES_128(t, 3328), \
        KV8_GLYPH_BYTES_128(t, 3456)
#define KV8_GLYPH_BYTES_4096(t)                                                               \
    KV8_GLYPH_BYTES_1024(t, 0), KV8_GLYPH_BYTES_1024(t, 1024), KV8_GLYPH_BYTES_1024(t, 2048), \
        KV8_GLYPH_BYTES_1024(t, 3072)
