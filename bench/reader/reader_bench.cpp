// Host time of the reader's heavy steps: rebuilding the menu, decoding the
// background (beside SDL2_image loading the same file), opening a
// 256-colour picture and a 16-colour one (beside SDL2_image again),
// reading a 1 MB article into the lister, one redraw of the lister, and a
// window of the charts dialog opened and closed.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "machine/bios/bios.h"
#include "machine/keyboard/keyboard.h"
#include "machine/machine.h"
#include "platform/console/console.h"
#include "reader/charts/dialog_kit.h"
#include "reader/shell/article_text_mode.h"
#include "reader/shell/menu_pages.h"
#include "reader/shell/pcx256.h"
#include "reader/viewers/lister_state.h"
#include "reader/viewers/pcx16_viewer.h"
#include "reader/viewers/text_lister.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kBigArticle = "bench1mb.txt";

fs::path IssueDir() {
    const char* dir = std::getenv("KV8_ISSUE_DIR");
    return dir ? fs::path(dir) : fs::path(KV8_DEFAULT_ISSUE_DIR);
}

// A machine that never reaches its time limit, with the issue directory as
// its drive. The heap holds a whole 1 MB article, which the 600 KiB of DOS
// did not.
struct ReaderMachine {
    explicit ReaderMachine(uint32_t heapKiB = 600) {
        MachineSettings settings;
        settings.drive = IssueDir().string();
        settings.maxTimeNs = UINT64_MAX - 1;
        settings.heapKiB = heapKiB;
        CreateMachine(settings);
        InitConsole();
    }
    ~ReaderMachine() { DestroyMachine(); }
};

// Machine time per iteration, beside the host time: what a person waits
// for on the modelled PC.
void CountMachineTime(benchmark::State& state, uint64_t startNs) {
    state.counters["machine_ms"] = benchmark::Counter(static_cast<double>(MachineNowNs() - startNs) / 1e6 /
                                                      static_cast<double>(state.iterations()));
}

void RedrawMenuWhole(benchmark::State& state) {
    ReaderMachine machine;
    menuPage = 0;
    uint64_t startNs = MachineNowNs();
    for (auto _ : state) RedrawMenu();
    CountMachineTime(state, startNs);
}
BENCHMARK(RedrawMenuWhole)->Unit(benchmark::kMillisecond);

void DecodeMenuBackground(benchmark::State& state) {
    ReaderMachine machine;
    uint64_t startNs = MachineNowNs();
    for (auto _ : state) ShowPcx256("KV8Menu");
    CountMachineTime(state, startNs);
}
BENCHMARK(DecodeMenuBackground)->Unit(benchmark::kMillisecond);

// The graphics library's part of the rebuild: the title area and entries.
void DrawTitlesOfPage0(benchmark::State& state) {
    ReaderMachine machine;
    RedrawMenu();
    uint64_t startNs = MachineNowNs();
    for (auto _ : state) DrawTitles(0);
    CountMachineTime(state, startNs);
}
BENCHMARK(DrawTitlesOfPage0)->Unit(benchmark::kMillisecond);

// The second opinion: SDL2_image loading the same file.
void SdlImageLoads(benchmark::State& state, const char* fileName) {
    std::string path = (IssueDir() / fileName).string();
    for (auto _ : state) {
        SDL_Surface* surface = IMG_Load(path.c_str());
        if (!surface) {
            state.SkipWithError(IMG_GetError());
            break;
        }
        SDL_FreeSurface(surface);
    }
}
BENCHMARK_CAPTURE(SdlImageLoads, MenuBackground, "KV8Menu.PCX")->Unit(benchmark::kMillisecond);

void Open256ColourPicture(benchmark::State& state) {
    ReaderMachine machine;
    for (auto _ : state) ShowPcx256("wozu.pcx");
}
BENCHMARK(Open256ColourPicture)->Unit(benchmark::kMillisecond);

// The viewer's key arrives at once, so that an iteration is opening and
// drawing the picture and putting the mode back.
void KeyAtOnce(Registers& regs) { regs.ax = 0x3920; }

void OpenSixteenColourPicture(benchmark::State& state) {
    ReaderMachine machine;
    SetIntVec(kKeyboardService, KeyAtOnce);
    uint64_t startNs = MachineNowNs();
    for (auto _ : state) ShowPcx16("imwald.pcx");
    CountMachineTime(state, startNs);
}
BENCHMARK(OpenSixteenColourPicture)->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(SdlImageLoads, SixteenColourPicture, "imwald.pcx")->Unit(benchmark::kMillisecond);

// About 1 MB of article text in lines of up to 78 characters, with tabs.
void WriteBigArticle() {
    std::ofstream out(IssueDir() / kBigArticle, std::ios::binary);
    const std::string words = "Die Festplatte\tlief heiss, der Modem pfiff, und die Redaktion schrieb weiter. ";
    size_t written = 0;
    for (int line = 0; written < 1'000'000; ++line) {
        std::string text = words.substr(static_cast<size_t>(line % 17), 40 + line % 38);
        out << text << "\r\n";
        written += text.size() + 2;
    }
}

void ReadArticle1MB(benchmark::State& state) {
    ReaderMachine machine(16 * 1024);
    WriteBigArticle();
    ConsoleTextMode();
    SetArticleTextMode();
    for (auto _ : state) {
        KeyboardPress(0x01, 27);  // Escape waits in the buffer: read, draw once, leave
        ListTextFile(kBigArticle, 0x1E);
        KeyboardRelease(0x01);
    }
    state.counters["lines"] = lister.lineCount;
    fs::remove(IssueDir() / kBigArticle);
}
BENCHMARK(ReadArticle1MB)->Unit(benchmark::kMillisecond);

void RedrawListerOnce(benchmark::State& state) {
    ReaderMachine machine;
    WriteBigArticle();
    ConsoleTextMode();
    SetArticleTextMode();
    HeapMark mark = MarkHeap();
    lister.fileName = kBigArticle;
    ReadTextLines();
    lister.topLine = lister.firstLine;
    for (auto _ : state) RedrawLister();
    ReleaseHeap(mark);
    fs::remove(IssueDir() / kBigArticle);
}
BENCHMARK(RedrawListerOnce)->Unit(benchmark::kMicrosecond);

// The charts dialog's windows: each open and each close copies the whole
// text screen through the machine, whatever the window's size. The
// argument is how many windows stand open below the one measured (the
// dialog nests up to four); open and close are timed apart.
struct WindowTimes {
    double openSeconds = 0, closeSeconds = 0;
};

WindowTimes OpenAndCloseOnce() {
    using Clock = std::chrono::steady_clock;
    auto t0 = Clock::now();
    OpenWindow(5, 2, 45, 7);
    auto t1 = Clock::now();
    CloseWindow();
    auto t2 = Clock::now();
    return {std::chrono::duration<double>(t1 - t0).count(), std::chrono::duration<double>(t2 - t1).count()};
}

void WindowBenchmark(benchmark::State& state, bool measureOpen) {
    ReaderMachine machine;
    ConsoleTextMode();
    SetArticleTextMode();
    InitDialogKit();
    TextMouseReset();
    const int16_t nested[][4] = {{2, 1, 78, 24}, {20, 3, 60, 13}, {10, 3, 55, 11}};
    for (int i = 0; i < state.range(0); ++i) OpenWindow(nested[i][0], nested[i][1], nested[i][2], nested[i][3]);
    uint64_t startNs = MachineNowNs();
    for (auto _ : state) {
        WindowTimes times = OpenAndCloseOnce();
        state.SetIterationTime(measureOpen ? times.openSeconds : times.closeSeconds);
    }
    CountMachineTime(state, startNs);  // of the open and the close together
    while (WindowOpen()) CloseWindow();
}

void OpenChartsWindow(benchmark::State& state) { WindowBenchmark(state, true); }
void CloseChartsWindow(benchmark::State& state) { WindowBenchmark(state, false); }
BENCHMARK(OpenChartsWindow)->Arg(0)->Arg(3)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(CloseChartsWindow)->Arg(0)->Arg(3)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
