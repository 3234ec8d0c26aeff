/*
 * Flies over a height map. The map and its 768-byte palette come from "terrain.dat", and the path
 * comes from "terrain.shw". Each path point draws one frame of 60 x 40 dots, one dot per map cell.
 * A dot's screen row is 5 times its window column minus the cell's height, so higher ground rises
 * up the screen. Each cell's address is kept from frame to frame, so the next frame erases only
 * those squares. DrawTerrainFrame needs UseHeightMap and ResetDotAddresses called first;
 * RunLandscapeFlight owns the map's heap block and frees it at the end.
 */
#include "demo/landscape_flight.h"

#include <algorithm>
#include <vector>

#include "demo/screen.h"
#include "machine/bios/bios.h"
#include "machine/machine.h"
#include "machine/pc_numbers.h"
#include "machine/runtime/dos_memory.h"
#include "machine/runtime/files.h"
#include "machine/runtime/heap.h"
#include "machine/runtime/program_state.h"
#include "platform/console/console.h"

namespace {
constexpr int kMapSize = 255;
constexpr size_t kMapBytes = static_cast<size_t>(kMapSize) * kMapSize;
constexpr size_t kPaletteBytes = 768;
constexpr int kViewRows = 60, kViewColumns = 40;  // map rows across, columns down the screen
// The largest window origin: with row 195 the window's last row is 195 + 59 = 254, the map's last.
constexpr uint16_t kLastPathRow = kMapSize - kViewRows, kLastPathColumn = kMapSize - kViewColumns;
constexpr int kDotSpacing = 5;
constexpr int kLeftMargin = 10;
constexpr uint16_t kRowBytes = 320;
// Every cell starts here, so the first frame's erases all clear the same 2 x 2 square at (257, 0).
constexpr uint16_t kFirstDotAddress = 257;        // pixel (257, 0)
constexpr uint16_t kAboveScreenAddress = 0xFD80;  // past the visible 64000 bytes
constexpr uint8_t kCoastHeight = 70;              // drawn as a 2 x 2 square
constexpr uint16_t kSetDacBlock = ServiceAx(kVideoPalette, 0x12);
constexpr uint16_t kPaletteRegisters = 255;  // register 255 keeps the mode's colour

struct FlightState {
    const uint8_t* heightMap = nullptr;
    uint8_t terrainPalette[kPaletteBytes] = {};
    std::vector<FlightPoint> flightPath;
    uint16_t pointAddress[kViewRows][kViewColumns] = {};
};
FlightState state;
[[maybe_unused]] const bool stateKept = RegisterProgramState(state);

// The BIOS takes the table from conventional memory, by ES:DX.
void LoadTerrainPalette() {
    // 768 bytes are 48 paragraphs.
    uint16_t segment = AllocateDosParagraphs(kPaletteBytes / 16);
    CopyToMemory(segment, 0, state.terrainPalette, kPaletteBytes);
    Registers regs;
    regs.ax = kSetDacBlock;
    regs.bx = 0;
    regs.cx = kPaletteRegisters;
    regs.es = segment;
    regs.dx = 0;
    Intr(kVideoService, regs);
}

uint8_t* LoadTerrain() {
    // 65025 bytes, one per cell, row after row.
    auto* heights = static_cast<uint8_t*>(HeapAllocate(kMapBytes));
    DosFile file;
    OpenFile(file, "terrain.dat");
    BlockRead(file, heights, kMapBytes);
    BlockRead(file, state.terrainPalette, kPaletteBytes);
    CloseFile(file);
    // The palette goes in after the mode set, which would otherwise reset it.
    SetVideoMode(kMode13);
    LoadTerrainPalette();
    return heights;
}

void PokeSquare(uint16_t address, uint8_t value) {
    PokeByte(kGraphicsSegment, address, value);
    PokeByte(kGraphicsSegment, static_cast<uint16_t>(address + 1), value);
    PokeByte(kGraphicsSegment, static_cast<uint16_t>(address + kRowBytes), value);
    PokeByte(kGraphicsSegment, static_cast<uint16_t>(address + kRowBytes + 1), value);
}
}  // namespace

// A position whose window would leave the map is held at its edge.
std::vector<FlightPoint> LoadFlightPath() {
    std::vector<FlightPoint> path;
    DosFile file;
    OpenFile(file, "terrain.shw");
    while (!AtFileEnd(file)) {
        uint8_t record[4];
        BlockRead(file, record, sizeof record);
        // Each record is two little-endian 16-bit words, row then column; a row of 300, for
        // example, is held at 195.
        auto row = static_cast<uint16_t>(record[0] | (record[1] << 8));
        auto column = static_cast<uint16_t>(record[2] | (record[3] << 8));
        path.push_back({std::min(row, kLastPathRow), std::min(column, kLastPathColumn)});
    }
    CloseFile(file);
    return path;
}

void UseHeightMap(const uint8_t* heights) { state.heightMap = heights; }

void ResetDotAddresses() {
    for (auto& column : state.pointAddress) std::fill(std::begin(column), std::end(column), kFirstDotAddress);
}

// Dots go in loop order, each old square erased just before its new dot, so
// a later dot (larger i, then j) wins where they meet.
void DrawTerrainFrame(FlightPoint position) {
    for (int i = 0; i < kViewRows; ++i) {
        const uint8_t* mapRow = state.heightMap + static_cast<size_t>(position.pathRow + i) * kMapSize;
        for (int j = 0; j < kViewColumns; ++j) {
            const uint8_t h = mapRow[position.pathColumn + j];
            const int lifted = kDotSpacing * j - h;
            // A dot lifted above row 0 goes off the visible screen. For example, j = 3 and h = 20
            // give 15 - 20 < 0. The largest visible offset is 195 x 320 + 5 x 59 + 10 = 62705,
            // inside 64000.
            const uint16_t address = lifted < 0
                                         ? kAboveScreenAddress
                                         : static_cast<uint16_t>(lifted * kRowBytes + kDotSpacing * i + kLeftMargin);
            // The old address is read before the new one is stored, so the erase hits last frame's
            // square even where the dot has not moved.
            const uint16_t previous = state.pointAddress[i][j];
            state.pointAddress[i][j] = address;
            PokeSquare(previous, 0);
            // Erasing always clears a full square, so the coast's extra pixels go too.
            if (h == kCoastHeight)
                PokeSquare(address, h);
            else
                PokeByte(kGraphicsSegment, address, h);
        }
    }
}

void RunLandscapeFlight() {
    uint8_t* heights = LoadTerrain();
    UseHeightMap(heights);
    state.flightPath = LoadFlightPath();
    ResetDotAddresses();
    for (const FlightPoint& position : state.flightPath) {
        if (KeyPressed()) break;
        DrawTerrainFrame(position);
    }
    // The key is read after the loop, so it does not reach the next scene.
    if (KeyPressed()) ReadKey();
    state.flightPath.clear();
    HeapFree(heights, kMapBytes);
    state.heightMap = nullptr;
    // Clears the screen and brings back the default palette for the next scene.
    SetVideoMode(kMode13);
}
