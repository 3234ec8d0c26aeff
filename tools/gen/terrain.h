#pragma once
// The intro's landscape: "terrain.dat" (a 255 x 255 height map whose
// heights are also colour indices, then a 768-byte palette of 6-bit
// values) and "terrain.shw" (the flight path, one 4-byte record per frame).

#include <cstdint>
#include <vector>

#include "tools/writers/indexed_image.h"

inline constexpr int kTerrainSize = 255;
inline constexpr int kViewRows = 60;                                 // map rows across the screen
inline constexpr int kViewColumns = 40;                              // map columns down the screen
inline constexpr int kLastPathRow = kTerrainSize - kViewRows;        // 195
inline constexpr int kLastPathColumn = kTerrainSize - kViewColumns;  // 215

// The coast: the shore cells of the land all have exactly this height, and
// the intro draws dots of this height larger, so the coastline shows as a
// line of heavier dots.
inline constexpr uint8_t kCoastHeight = 70;

// A frame draws 2400 dots, each erased (4 bytes) and drawn (1 byte, 4 on
// the coast) in video memory at about 1 microsecond a byte: some 12.5 ms a
// frame. 800 frames make a flight of about ten seconds.
inline constexpr int kFlightFrames = 800;

struct FlightPoint {
    uint16_t pathRow;
    uint16_t pathColumn;
};

std::vector<uint8_t> MakeHeightMap();           // 255 * 255 heights, row by row
std::vector<uint8_t> MakeTerrainPalette();      // 256 entries of 6-bit red, green, blue
std::vector<FlightPoint> MakeFlightPath();      // kFlightFrames positions
std::vector<GeneratedFile> MakeTerrainFiles();  // "terrain.dat", "terrain.shw"
