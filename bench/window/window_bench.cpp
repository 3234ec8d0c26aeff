// The window host's figures: the CPU a program takes while it idles on a
// static screen (its busy polling stays; the host's clock keeps it quiet),
// and the time from a key event to the first frame on the screen that
// shows what the key did.
//   window_bench [all|idle|latency|frames] [SECONDS] [KEYS]
// Needs a display; run_window_bench.sh brings a virtual one.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "host/common/options.h"
#include "host/headless/headless_host.h"
#include "host/run/host_run.h"
#include "host/sdl/window_host.h"
#include "machine/core/ports.h"
#include "machine/machine.h"
#include "machine/vga/vga_registers.h"
#include "platform/console/console.h"
#include "platform/graph/graph.h"

namespace {

uint64_t idleSeconds = 10;

uint64_t WallNs() {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void MouseCall(uint16_t function) {
    Registers regs;
    regs.ax = function;
    Intr(0x33, regs);
}

bool Escaped() { return KeyPressed() && ReadKey() == 0x1B; }

// A text menu that polls the keyboard in a loop, the cursor blinking.
void TextMenuPolling() {
    InitConsole();
    ConsoleTextMode();
    for (int row = 1; row <= 24; ++row) {
        GoToColumnRow(1, row);
        WriteString("Menu line with some text on a static screen, polled for keys");
    }
    while (!Escaped()) {}
}

// A graphics menu with the mouse pointer shown, polling keys and the mouse.
void GraphicsMenuPolling() {
    InitConsole();
    GraphStart(kVgaDriver, kVgaHighMode, "");
    SetFillStyle(FillPattern::Solid, 1);
    FillBar(40, 40, 600, 440);
    MouseCall(0);
    MouseCall(1);
    while (!Escaped()) MouseCall(3);
}

// A key wait through the BIOS, which lets the clock run to the next event.
void KeyWait() {
    InitConsole();
    ConsoleTextMode();
    WriteString("Waiting for a key");
    while (ReadKey() != 0x1B) {}
}

struct Scenario {
    const char* name;
    void (*body)();
};

struct Sample {
    double cpu;
    uint64_t wallNs;
};

Sample TakeSample() { return {CpuSeconds(), WallNs()}; }

// The program runs for a second to settle (window, first frames), then is
// measured for idleSeconds, then gets its Escape.
void MeasureIdle(const Scenario& scenario) {
    HostOptions options;
    options.scale = 1;
    Sample from{}, to{};
    std::thread sampler([&] {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        from = TakeSample();
        std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
        to = TakeSample();
        PostHostKey(0x1B);
    });
    RunHost(kWindowHost, options, "window_bench", scenario.body);
    sampler.join();
    double wall = static_cast<double>(to.wallNs - from.wallNs) / 1e9;
    double cpu = to.cpu - from.cpu;
    std::printf("idle  %-44s %5.2f s wall, %5.3f s CPU: %5.2f %% of a core\n", scenario.name, wall, cpu,
                100.0 * cpu / wall);
}

// The same text menu loop without the window's clock: it takes a whole core.
void MeasureHeadlessBaseline() {
    HostOptions options;
    options.host = HostKind::Headless;
    options.machine.maxTimeNs = 100 * idleSeconds * 1'000'000'000ull;
    Sample from = TakeSample();
    RunHost(kHeadlessHost, options, "window_bench", TextMenuPolling);
    Sample to = TakeSample();
    double wall = static_cast<double>(to.wallNs - from.wallNs) / 1e9;
    std::printf("base  %-44s %5.2f s wall, %5.3f s CPU: %5.1f %% of a core (%llu machine s)\n",
                "the text menu's loop unpaced (headless)", wall, to.cpu - from.cpu, 100.0 * (to.cpu - from.cpu) / wall,
                static_cast<unsigned long long>(100 * idleSeconds));
}

// --- a changed picture at every retrace, at twice the size ----------------

// Each retrace gives the screen's colour 1 another shade through the DAC:
// every frame is a new picture, rendered and presented whole.
void ColourEveryFrame() {
    InitConsole();
    GraphStart(kVgaDriver, kVgaHighMode, "");
    SetFillStyle(FillPattern::Solid, 1);
    FillBar(0, 0, 639, 479);
    uint8_t shade = 0;
    while (!Escaped()) {
        while (PortIn(kInputStatus1ColourPort) & kStatusVerticalRetrace) {}
        while (!(PortIn(kInputStatus1ColourPort) & kStatusVerticalRetrace)) {}
        PortOut(kDacWriteIndexPort, 1);
        PortOut(kDacDataPort, 0);
        PortOut(kDacDataPort, static_cast<uint8_t>(++shade & 63));
        PortOut(kDacDataPort, 32);
    }
}

// The host's own figures (--stats) tell the render and present time per
// frame; the goal is 1 ms for the two at scale 2.
void MeasureFrames() {
    HostOptions options;
    options.scale = 2;
    options.stats = true;
    std::thread stopper([] {
        std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
        PostHostKey(0x1B);
    });
    std::printf("frame 640x480 changed at every retrace, window scale 2 (figures from --stats below)\n");
    std::fflush(stdout);
    RunHost(kWindowHost, options, "window_bench", ColourEveryFrame);
    stopper.join();
}

// --- key to picture ------------------------------------------------------
std::vector<uint64_t> presents;

void RecordPresent(uint64_t wallNs) { presents.push_back(wallNs); }

// Each key gives the bar another colour through the DAC: a few port
// writes, so that the figure is the host's delay, not the drawing's.
void ColourOnKey() {
    InitConsole();
    GraphStart(kVgaDriver, kVgaHighMode, "");
    SetFillStyle(FillPattern::Solid, 1);
    FillBar(280, 200, 359, 279);
    uint8_t shade = 0;
    while (ReadKey() != 0x1B) {
        shade = static_cast<uint8_t>((shade + 8) & 0x3F);
        PortOut(0x3C8, 1);
        PortOut(0x3C9, shade);
        PortOut(0x3C9, 0);
        PortOut(0x3C9, 63);
    }
}

void MeasureLatency(int keys) {
    HostOptions options;
    options.scale = 1;
    options.stats = true;  // the host's own figures: render and present times
    std::vector<uint64_t> keyTimes;
    std::thread typist([&] {
        std::mt19937 random(8);
        std::uniform_int_distribution<int> pause(100, 200);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        for (int i = 0; i < keys; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
            keyTimes.push_back(WallNs());
            PostHostKey('x');
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        PostHostKey(0x1B);
    });
    presents.clear();
    SetPresentObserver(RecordPresent);
    RunHost(kWindowHost, options, "window_bench", ColourOnKey);
    SetPresentObserver(nullptr);
    typist.join();
    std::vector<double> latencies;
    for (uint64_t key : keyTimes) {
        auto shown = std::lower_bound(presents.begin(), presents.end(), key);
        if (shown != presents.end()) latencies.push_back(static_cast<double>(*shown - key) / 1e6);
    }
    if (latencies.empty()) {
        std::printf("latency: no frame followed the keys\n");
        return;
    }
    std::sort(latencies.begin(), latencies.end());
    double sum = 0;
    for (double l : latencies) sum += l;
    auto at = [&](double q) {
        return latencies[std::min(latencies.size() - 1, static_cast<size_t>(q * latencies.size()))];
    };
    std::printf(
        "key   %zu keys to the first frame showing them: mean %.1f ms, median %.1f, 95th %.1f, max %.1f "
        "(one refresh at 60 Hz: 16.7 ms, 70 Hz: 14.3 ms)\n",
        latencies.size(), sum / static_cast<double>(latencies.size()), at(0.5), at(0.95), latencies.back());
}

}  // namespace

int main(int argc, char** argv) {
    std::string what = argc > 1 ? argv[1] : "all";
    if (argc > 2) idleSeconds = std::max<uint64_t>(1, std::strtoull(argv[2], nullptr, 10));
    int keys = argc > 3 ? std::atoi(argv[3]) : 60;
    if (what != "all" && what != "idle" && what != "latency" && what != "frames") {
        std::fprintf(stderr, "usage: window_bench [all|idle|latency|frames] [SECONDS] [KEYS]\n");
        return 2;
    }
    const Scenario scenarios[] = {
        {"text screen, keyboard polled in a loop", TextMenuPolling},
        {"640x480 with pointer, keys and mouse polled", GraphicsMenuPolling},
        {"text screen, BIOS key wait", KeyWait},
    };
    if (what == "frames") {
        MeasureFrames();
        return 0;
    }
    if (what != "latency") {
        for (const Scenario& s : scenarios) MeasureIdle(s);
        MeasureHeadlessBaseline();
    }
    if (what != "idle") MeasureLatency(keys);
    return 0;
}
