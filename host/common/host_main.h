#pragma once
// The entry of every program: reads the host settings, builds the machine
// and runs the program body on the chosen host. Returns the exit code.

#include <string>

int HostMain(int argc, char** argv, const std::string& programName, void (*body)());
