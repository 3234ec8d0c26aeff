// Scene 1: the title picture, the group's name stamped dot by dot with a
// dot taken from the picture itself, and "presents".
#include <array>
#include <string_view>

#include "demo/bitmap_font.h"
#include "demo/iff_picture.h"
#include "demo/scenes.h"
#include "demo/screen.h"
#include "platform/console/console.h"

namespace {
constexpr int kLogoRows = 7, kLogoColumns = 44;
constexpr int kDotSlot = 1;

// TARVIMOR, seven dots high, one empty column between the letters.
constexpr std::string_view kLogoArt[kLogoRows] = {
    "#####..###..####..#...#.###.#...#..##..####.", "..#...#...#.#...#.#...#..#..##.##.#..#.#...#",
    "..#...#...#.#...#.#...#..#..#.#.#.#..#.#...#", "..#...#####.####..#...#..#..#.#.#.#..#.####.",
    "..#...#...#.#.#...#...#..#..#...#.#..#.#.#..", "..#...#...#.#..#...#.#...#..#...#.#..#.#..#.",
    "..#...#...#.#...#...#...###.#...#..##..#...#",
};

using LogoTable = std::array<std::array<uint8_t, kLogoColumns>, kLogoRows>;

constexpr LogoTable MakeTeamLogo() {
    LogoTable table{};
    for (int r = 0; r < kLogoRows; ++r) {
        if (kLogoArt[r].size() != kLogoColumns) throw "a logo row of the wrong width";
        for (int c = 0; c < kLogoColumns; ++c) table[r][c] = kLogoArt[r][c] == '#' ? 1 : 0;
    }
    return table;
}
// Row 0 at the top, column 0 at the left; 1 places a dot.
constexpr LogoTable teamLogo = MakeTeamLogo();

// Column by column from the left, each from the bottom up; the waits are
// spent for empty cells too, so the logo always takes 5.72 s.
void RevealLogo() {
    constexpr uint32_t kCellDelayMs = 15, kColumnDelayMs = 25;
    for (int c = 1; c <= kLogoColumns; ++c) {
        for (int r = kLogoRows; r >= 1; --r) {
            if (teamLogo[r - 1][c - 1] == 1)
                PutBlock(static_cast<int16_t>(7 * c + 2), static_cast<int16_t>(8 * r + 10), kDotSlot);
            DelayMs(kCellDelayMs);
        }
        DelayMs(kColumnDelayMs);
    }
}
}  // namespace

void ShowTitleScene() {
    ShowIffPicture("kv8demo.000", true, true);
    GrabBlock(9, 66, 15, 73, kDotSlot);  // the bottom cell of the first column
    RevealLogo();
    LoadFont("5x6.fon");
    DrawText("presents", 135, 130, 4);
    DelayMs(3000);
}
