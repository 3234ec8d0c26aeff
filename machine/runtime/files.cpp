#include "machine/runtime/files.h"

void ResetDrive(const std::string& folder) {
    CloseProgramFiles();
    ClearFileFaults();
    SetDriveFolder(folder);
}
