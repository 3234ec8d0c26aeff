#pragma once
// Which folders make the drive when the options name none: the issue the
// person is in, else the program's own issue. An installed issue is only
// read; the user's folder takes what the programs write (dos_names.h).

#include <string>

#include "host/common/options.h"

// The places the drive is looked for, apart from the options.
struct DrivePlaces {
    std::string currentFolder = ".";
    std::string programFolder;   // where the running program file is; empty when unknown
    std::string installedIssue;  // the issue an install puts beside the programs
    std::string userFolder;      // where an installed issue's user writes
};

// The places of this process: the program file's folder from the system,
// the installed issue relative to it as the build laid the install out,
// and the user's folder from the XDG base directories
// ($XDG_DATA_HOME/kv8, else ~/.local/share/kv8; empty when there is no home).
DrivePlaces DrivePlacesOfThisProcess();

// True when the folder holds an issue: its list of its files is there.
bool HoldsIssue(const std::string& folder);

// Sets the machine's drive and user folder when the options leave them to
// the host; an error text (else empty) when an installed issue has no
// user's folder to write to.
std::string ChooseDrive(HostOptions& options, const DrivePlaces& places);
