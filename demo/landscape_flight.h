#pragma once
// The flight over the landscape: a 255 x 255 height map ("terrain.dat")
// seen through a window of 60 x 40 cells that moves along the path of
// "terrain.shw", one frame per path record, as fast as the machine draws.

#include <cstdint>
#include <vector>

struct FlightPoint {
    uint16_t pathRow;     // the map row of the window's first cell
    uint16_t pathColumn;  // its map column
};

// Ends at the path's end or on a key, which it reads; leaves mode 13h set
// again, the screen cleared and the default palette.
void RunLandscapeFlight();
// "terrain.shw" in file order; a length that is not a multiple of 4 stops
// with 100 before any frame.
std::vector<FlightPoint> LoadFlightPath();
// Erases the last frame's dots and draws this position's.
void DrawTerrainFrame(FlightPoint position);

// For the frame's tests and benchmark: the map the next frames use, and the
// dot addresses as a fresh flight starts them.
void UseHeightMap(const uint8_t* heights);
void ResetDotAddresses();
