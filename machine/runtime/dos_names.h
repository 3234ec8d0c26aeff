#pragma once
// The drive: how a bare DOS name becomes a host path. Every file operation
// of the run time asks here, and only here, which host file a name stands
// for, so that where names land is decided in one place.

#include <string>

// What a name is wanted for. A drive that is more than one folder (one
// that is only read, one that takes what is written) places a name by it;
// today's drive is one folder for both.
enum class NameUse { Read, Write };

// The host path a bare DOS name stands for on the drive, found without
// regard to letter case; empty when the name is not a bare name.
std::string ResolveDosName(const std::string& name, NameUse use);

// The host folder every bare name resolves in ("." is the process's
// current directory). A setting of the machine, kept across the programs
// it runs.
void SetDriveFolder(const std::string& hostPath);
