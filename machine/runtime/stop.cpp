#include "machine/runtime/stop.h"

#include <cstdio>
#include <deque>
#include <vector>

#include "common/cp437.h"
#include "machine/bios/bios.h"
#include "machine/bios/bios_data.h"
#include "machine/core/clock.h"
#include "machine/core/interrupts.h"
#include "machine/runtime/program_state.h"
#include "machine/runtime/standard_output.h"

namespace {
// Each program's own: its handlers, and the lines it wrote last.
struct StopRuntime {
    std::vector<StopHandler> handlers;
    bool stopping = false;
    std::string pendingMessage;
    std::deque<std::string> recentLines;
    std::string partialLine;
};
StopRuntime runtime;
[[maybe_unused]] const bool runtimeKept = RegisterProgramState(runtime);
constexpr size_t kRecentLineLimit = 8;

// The run's, across its programs: a stop that ends every one of them (the
// window closed, the time limit), and the last error message.
struct RunStops {
    int endingCode = -1;
    bool closed = false;
    uint8_t startMode = 0x03;  // the BIOS video mode when the run began
    std::string lastMessage;
};
RunStops run;
}  // namespace

void AddStopHandler(StopHandler handler) { runtime.handlers.push_back(handler); }

void RemoveStopHandler(StopHandler handler) {
    for (auto it = runtime.handlers.rbegin(); it != runtime.handlers.rend(); ++it) {
        if (*it == handler) {
            runtime.handlers.erase(std::next(it).base());
            return;
        }
    }
}

void NoteConsoleOutput(const std::string& text) {
    for (char c : text) {
        if (c == '\n') {
            runtime.recentLines.push_back(runtime.partialLine);
            runtime.partialLine.clear();
            if (runtime.recentLines.size() > kRecentLineLimit) runtime.recentLines.pop_front();
        } else if (c != '\r') {
            runtime.partialLine += c;
        }
    }
}

void NoteConsolePositioned() { runtime.partialLine.clear(); }

void NoteConsoleCleared() {
    runtime.recentLines.clear();
    runtime.partialLine.clear();
}

const std::string& LastStopMessage() { return run.lastMessage; }
int RunEndingCode() { return run.endingCode; }
void BeginRun() {
    run = RunStops{};
    run.startMode = BdaByte(kBdaVideoMode);
}

[[noreturn]] void StopProgram(int exitCode) { throw ProgramStop{exitCode}; }

void EndRun(int exitCode) {
    if (run.endingCode < 0) run.endingCode = exitCode;
    RequestStop(run.endingCode);
}

void StopOnClose() {
    if (run.endingCode < 0) run.closed = true;
    EndRun(0);
}

void StopAtTimeLimit() {
    if (run.endingCode < 0) std::fputs("kv8: the machine time limit was reached; the program was ended\n", stderr);
    EndRun(124);
}

// A made-up but stable code address for the place of an error, so that the
// message has the form people knew.
static std::string PlaceOf(const SourcePlace& where) {
    uint32_t hash = 2166136261u;
    for (const char* p = where.file_name(); *p; ++p) hash = (hash ^ static_cast<uint8_t>(*p)) * 16777619u;
    char text[16];
    std::snprintf(text, sizeof text, "%04X:%04X", hash & 0xFFFF, where.line() & 0xFFFF);
    return text;
}

[[noreturn]] void RunErrorStop(int errorNumber, SourcePlace where) {
    runtime.pendingMessage = "Runtime error " + std::to_string(errorNumber) + " at " + PlaceOf(where) + ".";
    throw ProgramStop{errorNumber};
}

// A stop may have cut a handler short: the stop handlers get a machine
// whose interrupts work, and a limit of their own so that none waits forever.
static void RecoverAfterStop() {
    ResetInterruptStateAfterStop();
    try {
        EnableInterrupts();
    } catch (const ProgramStop&) {}
}

static void RunStopHandlers() {
    while (!runtime.handlers.empty()) {
        StopHandler handler = runtime.handlers.back();
        runtime.handlers.pop_back();
        try {
            handler();
        } catch (const ProgramStop&) {
            // A handler that stops again cannot take the program's end away.
        }
    }
}

static void ReportFailure(int exitCode) {
    if (exitCode == 0 || exitCode == 124) return;
    // The screen's code page 437 becomes the terminal's UTF-8.
    for (const std::string& line : runtime.recentLines) {
        std::string text;
        for (char c : line) AppendUtf8(text, Cp437Glyph(static_cast<uint8_t>(c)));
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    if (!runtime.pendingMessage.empty()) std::fprintf(stderr, "%s\n", runtime.pendingMessage.c_str());
    if (runtime.recentLines.empty() && runtime.pendingMessage.empty())
        std::fprintf(stderr, "kv8: the program ended with exit code %d\n", exitCode);
}

// The stop handlers' own limit replaces the run's for their time only.
struct TimeLimitSlot {
    uint64_t dueNs;
    ClockEventFn fn;
};

static TimeLimitSlot SaveTimeLimit() {
    auto slot = static_cast<int>(ClockEvent::TimeLimit);
    return {clockState->eventDueNs[slot], clockState->eventFn[slot]};
}

static void RestoreTimeLimit(const TimeLimitSlot& saved) {
    if (saved.dueNs == kNever)
        CancelEvent(ClockEvent::TimeLimit);
    else
        ScheduleEvent(ClockEvent::TimeLimit, saved.dueNs, saved.fn);
}

// A closed window leaves no program to put the screen back, and the
// programs' own handlers restore only what a picture view changed: the
// adapter gets the mode the run began in, and with it the adapter's own
// character set, blinking and default colours.
static void RestoreStartModeAfterClose() {
    if (!run.closed) return;
    Registers regs;
    regs.ax = ServiceAx(kVideoSetMode, run.startMode);
    try {
        Intr(kVideoService, regs);
    } catch (const ProgramStop&) {}
}

int RunWithStops(void (*body)()) {
    int exitCode = 0;
    try {
        body();
    } catch (const ProgramStop& stop) {
        exitCode = stop.exitCode;
    }
    runtime.stopping = true;
    TimeLimitSlot timeLimit = SaveTimeLimit();
    RecoverAfterStop();
    RunStopHandlers();
    RestoreStartModeAfterClose();
    RestoreTimeLimit(timeLimit);
    if (!runtime.pendingMessage.empty()) {
        run.lastMessage = runtime.pendingMessage;
        try {
            TeletypeWrite(runtime.pendingMessage + "\r\n");
        } catch (const ProgramStop&) {}
    }
    ReportFailure(exitCode);
    return exitCode;
}
