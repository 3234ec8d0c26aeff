/*
 * A new machine: closes open files, clears faults, then sets the drive folders.
 */
#include "machine/runtime/files.h"

void ResetDrive(const std::string& folder, const std::string& userFolder) {
    CloseProgramFiles();
    ClearFileFaults();
    SetDriveFolder(folder, userFolder);
}
