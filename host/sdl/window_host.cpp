/*
 * Runs the machine in an SDL window by filling the HostBackend table. Start checks for a display,
 * starts SDL video, creates the one WindowRun held in `current` and opens the window.
 * ProgramStarted and ProgramEnded keep a stack of program names that the title follows. End closes
 * the sound, may hold the last screen, and may print figures. The other entries here dereference
 * `current`, so they rely on a successful Start and must run before Teardown resets it.
 */
#include "host/sdl/window_host.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "host/sdl/window_clock.h"
#include "host/sdl/window_display.h"
#include "host/sdl/window_icon.h"
#include "host/sdl/window_input.h"
#include "host/sdl/window_run.h"
#include "host/sdl/window_sound.h"
#include "machine/machine.h"
#include "machine/runtime/stop.h"

namespace {

// The process's only WindowRun: it is created in Start and destroyed in Teardown.
std::unique_ptr<WindowRun> current;

// An empty variable counts as unset, so DISPLAY="" with no WAYLAND_DISPLAY gives false and Start
// gives up before SDL_Init.
bool DisplayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

void SayNoWindow(const std::string& programName, const std::string& why) {
    std::fprintf(stderr, "%s: cannot open a window (%s); run it with --host=headless (or KV8_HOST=headless)\n",
                 programName.c_str(), why.c_str());
}

// The program ended with a failure: its last screen, with the message on
// it, stays until a key or a close.
void HoldEndScreen(WindowRun& run) {
    run.presentNeeded = true;  // the program is gone, and its pointer with it
    // Without the pointer, and shown even if the picture did not change, because presentNeeded is
    // set.
    TakeFrame(run, MachineNowNs(), false);
    // Presses queued before the program ended are dropped, so a stale key cannot end the wait at
    // once.
    SDL_FlushEvent(SDL_KEYDOWN);
    SDL_FlushEvent(SDL_TEXTINPUT);
    SDL_Event event;
    while (SDL_WaitEvent(&event))
        if (EndScreenEvent(run, event)) return;
}

void ReportFigures(const WindowRun& run) {
    const WindowFigures& f = run.figures;
    // Guards against zero frames. For example, 900 frames rendered in 1.8e9 ns gives 1.8e9 / 1e6 /
    // 900 = 2.00 ms.
    auto perFrameMs = [](uint64_t ns, uint64_t frames) {
        return frames ? static_cast<double>(ns) / 1e6 / static_cast<double>(frames) : 0.0;
    };
    std::fprintf(stderr,
                 "%s: frames: %llu retraces (%.2f ms to render and compare), %llu shown (%.2f ms to present, "
                 "%.2f ms of it CPU, renderer %s), "
                 "%llu skipped to catch up; clock: %u re-anchors, %.1f s asleep\n",
                 run.programName.c_str(), static_cast<unsigned long long>(f.framesTaken),
                 perFrameMs(f.renderNs, f.framesTaken - f.framesDropped),
                 static_cast<unsigned long long>(f.framesPresented), perFrameMs(f.presentNs, f.framesPresented),
                 perFrameMs(f.presentCpuNs, f.framesPresented), run.rendererName.c_str(),
                 static_cast<unsigned long long>(f.framesDropped), run.pace.reanchorCount,
                 static_cast<double>(f.sleptNs) / 1e9);
    // InitRing runs only when the sound device opens, so an empty ring is reported as no sound.
    if (run.ring.frames.empty()) {
        std::fprintf(stderr, "%s: sound: the program made none\n", run.programName.c_str());
        return;
    }
    const SoundStream& s = run.sound;
    SteadyFigures steady = SteadyPlay(s, run.ring);
    std::fprintf(stderr,
                 "%s: sound: %d Hz, %llu frames, %u underruns, %llu frames padded, %llu frames left out; "
                 "in steady play %u underruns, %llu padded, %llu left out; queue %.1f ms after a take of %u frames "
                 "(%.1f ms least); pace %+d to %+d ppm\n",
                 run.programName.c_str(), s.rateHz, static_cast<unsigned long long>(s.framesMade),
                 run.ring.underruns.load(), static_cast<unsigned long long>(s.framesPadded),
                 static_cast<unsigned long long>(FramesLeftOut(s)), steady.underruns,
                 static_cast<unsigned long long>(steady.framesPadded),
                 static_cast<unsigned long long>(steady.framesLeftOut), MeanLevelMs(s), s.marks.periodFrames,
                 LowestLevelMs(s), s.lowestCorrectionPpm, s.highestCorrectionPpm);
}

// The title names the program running; the window stays for the chain.
void ProgramStarted(const std::string& name, int) {
    WindowRun& run = *current;
    // A program started by another pushes its name, so the title names the innermost one.
    run.programNames.push_back(name);
    SDL_SetWindowTitle(run.window, name.c_str());
}

void ProgramEnded(const std::string&, int depth, int exitCode) {
    WindowRun& run = *current;
    run.programNames.pop_back();
    // When the outermost program ends, the stack is empty and the title keeps its last name.
    if (!run.programNames.empty()) SDL_SetWindowTitle(run.window, run.programNames.back().c_str());
    // Only nested programs record their code, so End can hold the screen for a failed child even
    // when its parent exits with 0.
    if (depth > 1) run.lastChildExitCode = exitCode;
}

}  // namespace

WindowRun& Run() { return *current; }

// The CPU time of the calling thread only; the present figures use it to split computing from
// waiting.
uint64_t ThreadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<uint64_t>(t.tv_sec) * 1'000'000'000ull + static_cast<uint64_t>(t.tv_nsec);
}

// The steady clock, so that a change to the system clock never makes this jump.
uint64_t WallNowNs() {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

void PostHostKey(char key) {
    bool letter = key >= 'a' && key <= 'z';
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    // A letter maps by its offset from SDL_SCANCODE_A: 'c' gives SDL_SCANCODE_A + 2. Any other
    // character becomes Escape.
    event.key.keysym.scancode = letter ? static_cast<SDL_Scancode>(SDL_SCANCODE_A + (key - 'a')) : SDL_SCANCODE_ESCAPE;
    event.key.keysym.sym = letter ? static_cast<SDL_Keycode>(key) : static_cast<SDL_Keycode>(SDLK_ESCAPE);
    SDL_PushEvent(&event);
    if (letter) {
        SDL_Event text{};
        text.type = SDL_TEXTINPUT;
        text.text.text[0] = key;
        SDL_PushEvent(&text);
    }
    // The press event is reused for the release, keeping its scancode and sym; the text, if any,
    // sits between the two.
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    SDL_PushEvent(&event);
}

namespace {

void Teardown() {
    // The window closes while `current` still exists, and SDL quits last.
    CloseWindow(*current);
    current.reset();
    SDL_Quit();
}

HostStart Start(const HostOptions& options, const std::string& programName) {
    if (!DisplayAvailable()) {
        SayNoWindow(programName, "no display: DISPLAY and WAYLAND_DISPLAY are not set");
        return {.exitCode = 1};
    }
    // This must come before SDL_Init, because SDL reads the class from the environment when video
    // starts.
    NameWindowClass();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        SayNoWindow(programName, SDL_GetError());
        return {.exitCode = 1};
    }
    current = std::make_unique<WindowRun>();
    WindowRun& run = *current;
    run.programName = programName;
    run.options = options;
    std::string error;
    if (!OpenWindow(run, error)) {
        SayNoWindow(programName, error);
        // Teardown also resets `current` and quits SDL, so a failed open leaves nothing running.
        Teardown();
        return {.exitCode = 1};
    }
    return {.byPerson = true, .sound = WindowSoundSink};
}

uint64_t MachineReady(uint64_t nowNs) { return StartWindowClock(*current, nowNs); }

int End(int exitCode) {
    WindowRun& run = *current;
    // The device is closed first, so its callback no longer runs while the end screen waits.
    CloseSound(run);
    // A failing program's message stays readable, also when the program
    // that started it ended normally right after (as the launcher does).
    if ((exitCode != 0 || run.lastChildExitCode != 0) && !run.closeRequested) HoldEndScreen(run);
    if (run.options.stats) ReportFigures(run);
    return exitCode;
}

}  // namespace

// Teardown serves both as the backend's own entry and as Start's cleanup after a failed open.
const HostBackend kWindowHost = {Start, MachineReady, WindowTick, ProgramStarted, ProgramEnded, End, Teardown};
