// The landscape files: sizes the intro reads, a path that keeps its view
// on the map, and a shore that is one unbroken line of the coast height.

#include "tools/gen/terrain.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(Terrain, FilesHaveTheSizesTheIntroReads) {
    const std::vector<GeneratedFile> files = MakeTerrainFiles();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].name, "terrain.dat");
    EXPECT_EQ(files[0].bytes.size(), 65025u + 768u);
    EXPECT_EQ(files[1].name, "terrain.shw");
    EXPECT_EQ(files[1].bytes.size(), 4u * kFlightFrames);
}

TEST(Terrain, PaletteIsSixBitWithBlackBackground) {
    const std::vector<uint8_t> palette = MakeTerrainPalette();
    ASSERT_EQ(palette.size(), 768u);
    for (uint8_t value : palette) {
        EXPECT_LE(value, 63);
    }
    EXPECT_EQ(palette[0] + palette[1] + palette[2], 0);
    // Every height that occurs has a colour that shows on black.
    const std::vector<uint8_t> heights = MakeHeightMap();
    for (uint8_t h : heights) {
        ASSERT_GT(palette[h * 3] + palette[h * 3 + 1] + palette[h * 3 + 2], 20) << int(h);
    }
}

TEST(Terrain, ShoreIsAnUnbrokenLineOfCoastHeight) {
    const std::vector<uint8_t> heights = MakeHeightMap();
    ASSERT_EQ(heights.size(), 65025u);
    int sea = 0;
    int coast = 0;
    int highest = 0;
    for (int row = 0; row < kTerrainSize; ++row) {
        for (int column = 0; column < kTerrainSize; ++column) {
            const int h = heights[row * kTerrainSize + column];
            sea += h < kCoastHeight;
            coast += h == kCoastHeight;
            highest = std::max(highest, h);
            if (h <= kCoastHeight) {
                continue;
            }
            // Land never touches the sea directly.
            const int neighbours[4][2] = {{row - 1, column}, {row + 1, column}, {row, column - 1}, {row, column + 1}};
            for (const auto& [r, c] : neighbours) {
                if (r >= 0 && r < kTerrainSize && c >= 0 && c < kTerrainSize) {
                    EXPECT_GE(heights[r * kTerrainSize + c], kCoastHeight)
                        << "land at " << row << "," << column << " beside the sea";
                }
            }
        }
    }
    EXPECT_GT(sea, 65025 / 5);
    EXPECT_GT(coast, 300);
    // The lowest dot row lies 195 pixels down; land above that never shows.
    EXPECT_LE(highest, 195);
}

TEST(Terrain, FlightPathStaysOnTheMapAndMovesSmoothly) {
    const std::vector<FlightPoint> path = MakeFlightPath();
    ASSERT_EQ(path.size(), static_cast<size_t>(kFlightFrames));
    int moves = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        EXPECT_LE(path[i].pathRow, 195);
        EXPECT_LE(path[i].pathColumn, 215);
        if (i == 0) {
            continue;
        }
        const int dr = std::abs(path[i].pathRow - path[i - 1].pathRow);
        const int dc = std::abs(path[i].pathColumn - path[i - 1].pathColumn);
        EXPECT_LE(dr, 1) << "frame " << i;
        EXPECT_LE(dc, 1) << "frame " << i;
        moves += dr + dc > 0;
    }
    // It really flies: most frames move on, and it covers a good distance.
    EXPECT_GT(moves, kFlightFrames / 3);
    EXPECT_GT(std::abs(path.back().pathRow - path.front().pathRow), 100);
}

TEST(Terrain, FlightPathFileIsLittleEndianRecords) {
    const std::vector<FlightPoint> path = MakeFlightPath();
    const std::vector<uint8_t> bytes = MakeTerrainFiles()[1].bytes;
    for (size_t i = 0; i < path.size(); i += 97) {
        EXPECT_EQ(bytes[4 * i] | bytes[4 * i + 1] << 8, path[i].pathRow);
        EXPECT_EQ(bytes[4 * i + 2] | bytes[4 * i + 3] << 8, path[i].pathColumn);
    }
}
