// Host time of one frame of the landscape flight (2400 dots erased and
// drawn in video memory) over the issue's own map and path, beside the
// machine time the frame takes on the modelled PC.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "demo/landscape_flight.h"
#include "demo/screen.h"
#include "machine/machine.h"
#include "machine/runtime/programs.h"
#include "machine/runtime/stop.h"
#include "platform/console/console.h"

namespace fs = std::filesystem;

namespace {

// KV8_ISSUE_DIR, when set, replaces the directory fixed at build time. The height map and the
// machine's drive both come from here.
fs::path IssueDir() {
    const char* dir = std::getenv("KV8_ISSUE_DIR");
    return dir ? fs::path(dir) : fs::path(KV8_DEFAULT_ISSUE_DIR);
}

// A file that cannot be opened yields an empty vector, not an error.
std::vector<uint8_t> ReadIssueFile(const char* name) {
    std::ifstream in(IssueDir() / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// These are globals because FlyWhileMeasured runs as a program inside the machine and takes no
// arguments. FlightFrame fills them in before RunProgram.
std::vector<uint8_t> heights;
std::vector<FlightPoint> path;
benchmark::State* running = nullptr;

// Each iteration draws the frame for the next point of the path, wrapping back to the first point
// after the last.
void FlyWhileMeasured() {
    SetVideoMode(0x13);
    UseHeightMap(heights.data());
    ResetDotAddresses();
    path = LoadFlightPath();
    size_t next = 0;
    const uint64_t startNs = MachineNowNs();
    for (auto _ : *running) {
        DrawTerrainFrame(path[next]);
        next = (next + 1) % path.size();
    }
    // Machine time per frame, in milliseconds: for example, 500 frames taking 2e9 ns give 4 ms.
    running->counters["machine_ms"] = benchmark::Counter(static_cast<double>(MachineNowNs() - startNs) / 1e6 /
                                                         static_cast<double>(running->iterations()));
    // Machine time per frame times the number of points on the path is one whole pass of the
    // flight: for example, 4 ms times 1000 points gives 4 s.
    running->counters["flight_s"] = static_cast<double>(path.size()) * (MachineNowNs() - startNs) / 1e9 /
                                    static_cast<double>(running->iterations());
}

void FlightFrame(benchmark::State& state) {
    heights = ReadIssueFile("terrain.dat");
    MachineSettings settings;
    settings.drive = IssueDir().string();
    // A limit the benchmark never reaches.
    settings.maxTimeNs = UINT64_MAX - 1;
    CreateMachine(settings);
    InitConsole();
    // Must be set before RunProgram, since FlyWhileMeasured loops over this state.
    running = &state;
    RunProgram(FlyWhileMeasured);
    DestroyMachine();
}
BENCHMARK(FlightFrame)->Unit(benchmark::kMillisecond);

}  // namespace
