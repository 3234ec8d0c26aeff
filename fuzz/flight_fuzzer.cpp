// The landscape flight on any height map (KV8_FUZZ_FLIGHT_INPUT=terrain,
// with a short path of the harness's own) or on any flight path (=path,
// over a flat map). A path is cut to 4 records, as many as the height
// map is flown with: each frame is a full drawing of 2400 dots, and more
// frames find nothing new.
#include <algorithm>
#include <vector>

#include "demo/landscape_flight.h"
#include "fuzz/fuzz_machine.h"
#include "platform/console/console.h"

namespace {
constexpr size_t kTerrainBytes = 768 + 255 * 255;  // the palette, then the map
constexpr size_t kPathRecordBytes = 4;
constexpr size_t kMostPathBytes = 4 * kPathRecordBytes;

void PutShortPath() {
    std::vector<uint8_t> path;
    for (uint8_t step = 0; step < 4; ++step) path.insert(path.end(), {static_cast<uint8_t>(step * 40), 0, step, 0});
    PutDriveFile("terrain.shw", path.data(), path.size());
}

void PutFlatTerrain() {
    std::vector<uint8_t> terrain(kTerrainBytes, 0);
    PutDriveFile("terrain.dat", terrain.data(), terrain.size());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzMachine(FuzzSettings());
    if (KV8_FUZZ_FLIGHT_INPUT_IS_TERRAIN) {
        PutDriveFile("terrain.dat", data, size);
        PutShortPath();
    } else {
        PutDriveFile("terrain.shw", data, std::min(size, kMostPathBytes));
        PutFlatTerrain();
    }
    RunFuzzProgram([] {
        InitConsole();
        RunLandscapeFlight();
    });
    return 0;
}
