#pragma once
// The entry of every program file: reads the host settings, builds the
// machine and runs the named program (one this process carries) on the
// chosen host. Returns the exit code.

#include <string>
#include <vector>

int HostMain(int argc, char** argv, const std::string& programName);

// For a tool that opens one file of this computer (kv8play, kv8view): the
// file's folder becomes the drive; a bare name stays on the drive the
// options give, else it is the current folder's file when there is one. Adds the drive to hostArguments; returns the
// name the program opens on it.
std::string PutFileOnDrive(const std::string& hostPath, std::vector<std::string>& hostArguments);
// The argv HostMain takes: argv0, then the host's arguments (pointed into, not copied).
std::vector<char*> HostArgv(char* argv0, std::vector<std::string>& hostArguments);
