#pragma once
// Programs started the way DOS started them (its EXEC): in the same
// machine, which the child sees as its parent left it (screen, BIOS data,
// vectors), while the child has module state, heap, files and stop
// handlers of its own and hands back its exit code. A program can be
// started only while its file is on the drive; its code is one of the
// bodies this process carries.

#include <string>

using ProgramBody = void (*)();

// Runs a program on the current machine and returns its exit code. The
// program starts with fresh module state, its own heap, files and stop
// handlers; whatever it took is given back when it ends, and a program
// that started it finds its own state as it was. The machine itself
// (screen, BIOS data, vectors) is shared: a program must not leave a
// handler of its own in a vector while a program it started runs, since
// the handler would meet the child's state.
int RunProgram(const std::string& name, ProgramBody body);
int RunProgram(ProgramBody body);
// 1 while the first program runs, 2 in a program it started, and so on.
int ProgramDepth();

// A host follows the programs as they start and end (depth as above).
struct ProgramObserver {
    void (*started)(const std::string& name, int depth) = nullptr;
    void (*ended)(const std::string& name, int depth, int exitCode) = nullptr;
};
void SetProgramObserver(ProgramObserver observer);

// A body this process carries, under its program's name ("kv8run").
void AddProgram(const std::string& name, ProgramBody body);
ProgramBody FindProgram(const std::string& name);

enum class ExecResult { Ran, NotFound, OutOfMemory };

// Runs the program whose file the DOS name ("kv8run.exe", "KV8RUN.COM" or
// "kv8run") names and waits for it; exitCode is its exit code. A stop that ends the whole run while
// the child runs (the window closed) goes on into the caller.
ExecResult ExecProgram(const std::string& dosName, int& exitCode);
