#pragma once
// The entry of every program file: reads the host settings, builds the
// machine and runs the named program (one this process carries) on the
// chosen host. Returns the exit code.

#include <string>

int HostMain(int argc, char** argv, const std::string& programName);
