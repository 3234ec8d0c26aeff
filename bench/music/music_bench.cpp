// The player's cost: host time for one second of music, 8008 interrupts at
// the rate 8000. The counter x_realtime says how many seconds of music one
// second of host time produces; the goal is at least 1000.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "machine/machine.h"
#include "machine/sound/sound.h"
#include "music/mixer.h"
#include "music/mod_player.h"
#include "tools/writers/mod_writer.h"

namespace {

constexpr uint16_t kRate = 8000;
constexpr int kInterruptsPerSecond = 8008;
constexpr uint64_t kOneSecondNs = 1'000'000'000;

// Every channel busy on every row: notes, slides and volume changes, so
// that no channel is ever silent and every tick has work.
ModModule BusyModule() {
    ModModule module;
    for (int s = 0; s < 4; ++s) {
        ModSample& sample = module.samples[s];
        sample.name = "wave";
        sample.data.resize(2048);
        for (size_t i = 0; i < sample.data.size(); ++i)
            sample.data[i] = static_cast<int8_t>(100 * std::sin(i * (s + 1) * 0.049));
        sample.loopStart = 1024;
        sample.loopLength = 1024;
    }
    module.orders = {0, 1};
    module.patterns.resize(2);
    const uint8_t effects[4][2] = {{0x1, 0x02}, {0x2, 0x03}, {0xA, 0x01}, {0xA, 0x10}};
    for (int p = 0; p < 2; ++p) {
        for (int row = 0; row < kModRowCount; ++row) {
            for (int c = 0; c < kModChannelCount; ++c) {
                ModCell& cell = module.patterns[p].rows[row][c];
                if (row % 4 == 0) {
                    cell.sample = static_cast<uint8_t>(c + 1);
                    cell.period = NotePeriod((row / 4 + 7 * c) % kModNoteCount);
                }
                cell.effect = effects[c][0];
                cell.parameter = effects[c][1];
            }
        }
    }
    module.patterns[0].rows[0][0] = ModCell{1, NotePeriod(12), 0xF, 3};
    module.patterns[1].rows[63][3] = ModCell{0, 0, 0xB, 0};
    return module;
}

// The module's folder, which the machines of the benchmarks take as drive.
std::string benchDrive;

struct BenchFolder {
    std::filesystem::path path;
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kv8bench-XXXXXX").string();
        path = mkdtemp(pattern.data());
        benchDrive = path.string();
        std::vector<uint8_t> bytes = EncodeMod(BusyModule());
        std::ofstream(path / "busy.mod", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    ~BenchFolder() { std::filesystem::remove_all(path); }
};

constexpr uint16_t kDetected = 0xFFFF;  // the port DetectSoundBlaster finds

void StartBusyModule(uint16_t firstPort, uint16_t secondPort) {
    MachineSettings settings;
    settings.maxTimeNs = UINT64_MAX;  // a benchmark runs as long as it needs
    settings.drive = benchDrive;
    CreateMachine(settings);
    InitModPlayer();
    if (firstPort == kDetected) firstPort = DetectSoundBlaster();
    if (StartModule("busy.mod", firstPort, secondPort, kRate) != kStartPlaying) std::abort();
}

void CountRealTime(benchmark::State& state) {
    state.counters["x_realtime"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

std::string DeviceLabel(uint16_t port) {
    if (port == kSpeakerPort) return "speaker";
    return IsDspWritePort(port) ? "sound blaster" : "printer port";
}

// The handler alone, called as the interrupt would call it.
void HandlerOneSecond(benchmark::State& state) {
    BenchFolder folder;
    StartBusyModule(static_cast<uint16_t>(state.range(0)), static_cast<uint16_t>(state.range(1)));
    InterruptHandler handler = mixer.stereo ? TimerHandlerStereo : TimerHandlerMono;
    state.SetLabel(DeviceLabel(mixer.firstPort) + (mixer.stereo ? "+" + DeviceLabel(mixer.secondPort) : ""));
    Registers regs;
    for (auto _ : state) {
        for (int i = 0; i < kInterruptsPerSecond; ++i) handler(regs);
    }
    CountRealTime(state);
    StopModule();
    DestroyMachine();
}
BENCHMARK(HandlerOneSecond)
    ->Args({0x22C, 0})
    ->Args({0x378, 0})
    ->Args({0x42, 0})
    ->Args({0x22C, 0x378})
    ->Unit(benchmark::kMicrosecond);

// The whole machine: the timer, the interrupt controller and the delivery
// of each interrupt at its own time, as a program sees it.
void MachineOneSecond(benchmark::State& state) {
    BenchFolder folder;
    StartBusyModule(kDetected, 0);
    for (auto _ : state) RunFor(kOneSecondNs);
    CountRealTime(state);
    StopModule();
    DestroyMachine();
}
BENCHMARK(MachineOneSecond)->Unit(benchmark::kMicrosecond);

// As above, with a host listening to every sample.
void CountingSink(int, uint8_t sample, uint64_t) { benchmark::DoNotOptimize(sample); }

void MachineOneSecondWithSink(benchmark::State& state) {
    BenchFolder folder;
    StartBusyModule(kDetected, 0);
    SetSoundSink(CountingSink);
    for (auto _ : state) RunFor(kOneSecondNs);
    CountRealTime(state);
    StopModule();
    DestroyMachine();
}
BENCHMARK(MachineOneSecondWithSink)->Unit(benchmark::kMicrosecond);

}  // namespace
