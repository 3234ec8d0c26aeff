#pragma once
// The drive: how a bare DOS name becomes a host path. Every file operation
// of the run time asks here, and only here, which host file a name stands
// for, so that where names land is decided in one place.
//
// A drive is one folder, read and written, or two layers: an issue that is
// only read (an installed one) under the user's folder, which takes every
// file written or made and is read first. Erasing acts on the user's
// folder only; a file that is only in the issue cannot be erased, as a
// write-protected file could not.

#include <string>

// What a name is wanted for.
enum class NameUse { Read, Write, Erase };

// Where a name lands: the host path, or the DOS error that answers instead
// (no bare name; a user's folder that cannot be made; erasing a file of
// the issue).
struct DosPath {
    std::string path;
    int dosError = 0;
};

// The host file a bare DOS name stands for on the drive, found without
// regard to letter case.
DosPath ResolveDosName(const std::string& name, NameUse use);

// The host folder every bare name resolves in ("." is the process's
// current directory), and the user's folder that makes it two layers
// (empty: one layer). Settings of the machine, kept across the programs
// it runs. The user's folder is made, with its parents, on the first write.
void SetDriveFolder(const std::string& hostPath, const std::string& userFolder = {});
