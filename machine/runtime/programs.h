#pragma once
// Programs started the way DOS started them (its EXEC): in the same
// machine, which the child sees as its parent left it (screen, BIOS data,
// vectors), while the child has module state, heap, files and stop
// handlers of its own and hands back its exit code. A program can be
// started only while its file is on the drive; its code is one of the
// bodies this process carries.

#include <string>

using ProgramBody = void (*)();

// A body this process carries, under its program's name ("kv8run").
void AddProgram(const std::string& name, ProgramBody body);
ProgramBody FindProgram(const std::string& name);

enum class ExecResult { Ran, NotFound, OutOfMemory };

// Runs the program whose file the DOS name ("kv8run.exe") names and waits
// for it; exitCode is its exit code. A stop that ends the whole run while
// the child runs (the window closed) goes on into the caller.
ExecResult ExecProgram(const std::string& dosName, int& exitCode);
