#pragma once
// How a program ends: normally, with an exit code, or in an error stop.
// Stop handlers run newest first at every end. A stop unwinds the program
// to RunProgram, which the host calls; the programs themselves never see
// more than a call that does not return.

#include <cstdint>
#include <string>

#include "common/source_place.h"

// Runs a program body until it ends, whichever way, then its stop handlers
// and the error message; returns the exit code. RunProgram (programs.h)
// puts the program's own state around it.
int RunWithStops(void (*body)());
// The first program of a run starts: no stop of a whole run, no message.
void BeginRun();
// A stop that ends every program of the run: the running one stops at its
// next safe point, and each that started it when its child has ended.
// The first code asked for holds. Hosts call it for a close (0), the time
// limit (124) or input they cannot give (2).
void EndRun(int exitCode);
// The code of such a stop, or -1.
int RunEndingCode();

[[noreturn]] void StopProgram(int exitCode);
// "Runtime error N at P." on the screen and on standard error; exit code N.
[[noreturn]] void RunErrorStop(int errorNumber, SourcePlace where = SourcePlace::current());
// The window was closed: stop handlers run, then the adapter is put back
// into the mode the run began in; exit code 0, and every program that
// started the running one ends the same way. Called from a host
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
