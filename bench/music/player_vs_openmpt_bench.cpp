// Our player against a dedicated module renderer, in one run: one second of
// the issue's first module at 8 kHz mono, through the whole machine (the
// timer interrupt at 8008 Hz, the mixer, the Sound Blaster write) and
// through libopenmpt. Both loop the song, so every second is a second of
// music. The last line gives the ratio of the two CPU times; the goal is
// at most 1.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <libopenmpt/libopenmpt.hpp>
#include <map>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "music/mod_player.h"

namespace {

constexpr uint16_t kRate = 8000;
constexpr int kOpenmptRateHz = 8000;
constexpr uint64_t kOneSecondNs = 1'000'000'000;

const std::string issueDir = KV8_DEFAULT_ISSUE_DIR;

void CountRealTime(benchmark::State& state) {
    state.counters["x_realtime"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

void MachinePlayer(benchmark::State& state) {
    MachineSettings settings;
    settings.maxTimeNs = UINT64_MAX;  // a benchmark runs as long as it needs
    settings.drive = issueDir;
    CreateMachine(settings);
    InitModPlayer();
    if (StartModule("mod1.mod", DetectSoundBlaster(), 0, kRate) != kStartPlaying) {
        state.SkipWithError("mod1.mod does not play (is the issue built?)");
        DestroyMachine();
        return;
    }
    for (auto _ : state) RunFor(kOneSecondNs);
    CountRealTime(state);
    StopModule();
    DestroyMachine();
}
BENCHMARK(MachinePlayer)->Unit(benchmark::kMicrosecond);

void Openmpt(benchmark::State& state) {
    std::ifstream file(issueDir + "/mod1.mod", std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};
    openmpt::module module(bytes);
    module.set_repeat_count(-1);
    std::vector<int16_t> mono(kOpenmptRateHz);
    for (auto _ : state) benchmark::DoNotOptimize(module.read(kOpenmptRateHz, mono.size(), mono.data()));
    CountRealTime(state);
}
BENCHMARK(Openmpt)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's CPU time per second of music for the ratio: the
// median when the run is repeated, else the one figure.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> median, single;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                median[run.run_name.function_name] = run.GetAdjustedCPUTime();
            else if (run.run_type == Run::RT_Iteration)
                single[run.run_name.function_name] = run.GetAdjustedCPUTime();
        }
    }
    double CpuTime(const std::string& name) const {
        if (auto m = median.find(name); m != median.end()) return m->second;
        auto s = single.find(name);
        return s != single.end() ? s->second : 0;
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double ours = reporter.CpuTime("MachinePlayer"), theirs = reporter.CpuTime("Openmpt");
    if (ours > 0 && theirs > 0)
        std::printf("machine / openmpt, CPU time for one second of mod1.mod at 8 kHz mono: %.2f (goal: at most 1)\n",
                    ours / theirs);
    benchmark::Shutdown();
    return 0;
}
