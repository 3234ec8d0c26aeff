#pragma once
// DOS files as the programs' run time gave them, in one include, as the
// programs' language gave them in one unit: opened by bare name on the
// machine's drive (a host folder), every operation checked. Each concern
// has a file of its own (see this folder's README).

#include <string>

#include "machine/runtime/binary_files.h"
#include "machine/runtime/dos_names.h"
#include "machine/runtime/file_checks.h"
#include "machine/runtime/file_faults.h"
#include "machine/runtime/standard_output.h"
#include "machine/runtime/text_files.h"

// A new machine: no faults injected, no file open, the drive in this folder
// (under the user's folder, when one is given: dos_names.h).
void ResetDrive(const std::string& folder, const std::string& userFolder = {});
