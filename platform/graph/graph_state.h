#pragma once
// Private to the graphics library.
#include <cstdint>
#include <string>

#include "platform/graph/graph.h"

struct GraphState {
    bool started = false;
    int result = kGraphOk;
    int savedMode = -1;  // BIOS mode before the first start
    std::string driverPath;
    int colour = 15;
    WriteMode writeMode = WriteMode::Copy;
    FillPattern fillPattern = FillPattern::Solid;
    int fillColour = 15;
    int textSize = 1;
    uint16_t tableSegment = 0;  // conventional memory for tables passed to the BIOS
};

GraphState& Graph();

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// The adapter's write path: the set/reset colour goes to every pixel the
// bit mask lets through, combined by the logical function.
void PlaneWriteBits(int x, int y, uint8_t bits, int colour, bool exclusiveOr);
void BeginDrawing();
void EndDrawing();
