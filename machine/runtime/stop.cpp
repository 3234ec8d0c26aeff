#include "machine/runtime/stop.h"

#include <cstdio>
#include <deque>
#include <vector>

#include "machine/core/interrupts.h"

namespace {
struct StopRuntime {
    std::vector<StopHandler> handlers;
    bool stopping = false;
    std::string pendingMessage;
    std::string lastMessage;
    std::deque<std::string> recentLines;
    std::string partialLine;
};
StopRuntime runtime;
constexpr size_t kRecentLineLimit = 8;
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

const std::string& LastStopMessage() { return runtime.lastMessage; }

[[noreturn]] void StopProgram(int exitCode) { throw ProgramStop{exitCode}; }

[[noreturn]] void StopOnClose() { StopProgram(0); }

[[noreturn]] void StopAtTimeLimit() {
    if (runtime.stopping) throw ProgramStop{124};
    std::fputs("kv8: the machine time limit was reached; the program was ended\n", stderr);
    StopProgram(124);
}

// A made-up but stable code address for the place of an error, so that the
// message has the form people knew.
static std::string PlaceOf(const std::source_location& where) {
    uint32_t hash = 2166136261u;
    for (const char* p = where.file_name(); *p; ++p) hash = (hash ^ static_cast<uint8_t>(*p)) * 16777619u;
    char text[16];
    std::snprintf(text, sizeof text, "%04X:%04X", hash & 0xFFFF, where.line() & 0xFFFF);
    return text;
}

[[noreturn]] void RunErrorStop(int errorNumber, std::source_location where) {
    runtime.pendingMessage = "Runtime error " + std::to_string(errorNumber) + " at " + PlaceOf(where) + ".";
    throw ProgramStop{errorNumber};
}

// Writes through the BIOS teletype, as DOS's standard output would.
static void TeletypeLine(const std::string& text) {
    for (char c : text + "\r\n") {
        Registers regs;
        regs.ax = static_cast<uint16_t>(0x0E00 | static_cast<uint8_t>(c));
        regs.bx = 0x0007;
        Intr(0x10, regs);
    }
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
    for (const std::string& line : runtime.recentLines) std::fprintf(stderr, "%s\n", line.c_str());
    if (!runtime.lastMessage.empty()) std::fprintf(stderr, "%s\n", runtime.lastMessage.c_str());
    if (runtime.recentLines.empty() && runtime.lastMessage.empty())
        std::fprintf(stderr, "kv8: the program ended with exit code %d\n", exitCode);
}

int RunProgram(void (*body)()) {
    runtime = StopRuntime{};
    int exitCode = 0;
    try {
        body();
    } catch (const ProgramStop& stop) {
        exitCode = stop.exitCode;
    }
    runtime.stopping = true;
    try {
        EnableInterrupts();  // a stop inside a handler must not leave them off for the handlers
    } catch (const ProgramStop&) {
    }
    RunStopHandlers();
    if (!runtime.pendingMessage.empty()) {
        runtime.lastMessage = runtime.pendingMessage;
        try {
            TeletypeLine(runtime.lastMessage);
        } catch (const ProgramStop&) {
        }
    }
    ReportFailure(exitCode);
    return exitCode;
}
