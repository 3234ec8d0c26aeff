#pragma once
// How a program ends: normally, with an exit code, or in an error stop.
// Stop handlers run newest first at every end. A stop unwinds the program
// to RunProgram, which the host calls; the programs themselves never see
// more than a call that does not return.

#include <cstdint>
#include <string>

#include "common/source_place.h"

// Runs a program body on the current machine and returns its exit code.
// The program starts with fresh module state, its own heap, files and
// stop handlers; whatever it took is given back when it ends, and a
// program that started it finds its own state as it was.
int RunProgram(const std::string& name, void (*body)());
int RunProgram(void (*body)());
// 1 while the first program runs, 2 in a program it started, and so on.
int ProgramDepth();
const std::string& RunningProgramName();
// A stop that ends every program of the run (window closed, time limit):
// its exit code, or -1.
int RunEndingCode();

// A host follows the programs as they start and end (depth as above).
struct ProgramObserver {
    void (*started)(const std::string& name, int depth) = nullptr;
    void (*ended)(const std::string& name, int depth, int exitCode) = nullptr;
};
void SetProgramObserver(ProgramObserver observer);

[[noreturn]] void StopProgram(int exitCode);
// "Runtime error N at P." on the screen and on standard error; exit code N.
[[noreturn]] void RunErrorStop(int errorNumber, SourcePlace where = SourcePlace::current());
// The window was closed: stop handlers run, exit code 0, and every program
// that started the running one ends the same way. Called from a host
// event; inside a hardware interrupt handler it takes effect when the
// handler has returned, so it may return to its caller.
void StopOnClose();
// The headless host's time limit: exit code 124 and a line on standard
// error; like StopOnClose, it waits for a running handler.
void StopAtTimeLimit();

using StopHandler = void (*)();
void AddStopHandler(StopHandler handler);
void RemoveStopHandler(StopHandler handler);

// Whole lines the program wrote through the console just before a failing
// stop go to standard error too; the console library reports them here.
void NoteConsoleOutput(const std::string& text);
void NoteConsoleCleared();
// The cursor was placed: text written so far on this line was no message.
void NoteConsolePositioned();

// The message of the last error stop ("Runtime error 2 at 1A2B:0040."),
// empty after a normal end. For tests and hosts.
const std::string& LastStopMessage();

// Internal: thrown by the stops, caught by RunProgram only.
struct ProgramStop {
    int exitCode;
};
