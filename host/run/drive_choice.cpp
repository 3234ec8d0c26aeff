/*
 * Decides where the drive comes from. The places are the program's folder from /proc/self/exe, the
 * installed issue beside it, and a per-user data folder. Unless the options name a drive,
 * ChooseDrive takes the first of the current folder, program folder and installed issue that holds
 * an issue list. An installed issue with no user drive sends writes to the user folder, or yields
 * an error text when there is none.
 */
#include "host/run/drive_choice.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "common/issue_list.h"

namespace fs = std::filesystem;

namespace {

std::string ProgramFolder() {
    std::error_code error;
    // If the link cannot be read, the folder stays empty and installedIssue stays unset.
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.parent_path().string();
}

// A relative path in an XDG variable is to be ignored, as is an empty one.
std::string AbsoluteFromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    // Checking for a leading '/' rejects both empty and relative values.
    return value && value[0] == '/' ? value : "";
}

std::string HomeFolder() {
    std::string home = AbsoluteFromEnvironment("HOME");
    // A missing or relative HOME falls back to the password database entry, which is used only if
    // it is absolute.
    if (home.empty())
        if (const passwd* user = getpwuid(getuid()); user && user->pw_dir && user->pw_dir[0] == '/')
            home = user->pw_dir;
    return home;
}

std::string UserDataFolder() {
    std::string data = AbsoluteFromEnvironment("XDG_DATA_HOME");
    if (!data.empty()) return data + "/kv8";
    std::string home = HomeFolder();
    return home.empty() ? "" : home + "/.local/share/kv8";
}

bool SameFolder(const std::string& a, const std::string& b) {
    std::error_code error;
    // equivalent compares the filesystem objects, so two spellings of one folder match. A missing
    // path sets the error and counts as different.
    return !a.empty() && !b.empty() && fs::equivalent(a, b, error);
}

}  // namespace

DrivePlaces DrivePlacesOfThisProcess() {
    DrivePlaces places;
    places.programFolder = ProgramFolder();
    if (!places.programFolder.empty())
        places.installedIssue = (fs::path(places.programFolder) / KV8_ISSUE_FROM_PROGRAMS).lexically_normal().string();
    places.userFolder = UserDataFolder();
    return places;
}

bool HoldsIssue(const std::string& folder) {
    std::error_code error;
    return !folder.empty() && fs::is_regular_file(fs::path(folder) / kIssueListName, error);
}

std::string ChooseDrive(HostOptions& options, const DrivePlaces& places) {
    MachineSettings& machine = options.machine;
    if (!options.driveGiven) {
        // The current folder comes first, so the issue the person is in wins. With none found, the
        // current folder is used anyway.
        if (HoldsIssue(places.currentFolder))
            machine.drive = places.currentFolder;
        else if (HoldsIssue(places.programFolder))
            machine.drive = places.programFolder;
        else if (HoldsIssue(places.installedIssue))
            machine.drive = places.installedIssue;
        else
            machine.drive = places.currentFolder;
    }
    // However it was reached, an installed issue is never written.
    if (machine.userDrive.empty() && SameFolder(machine.drive, places.installedIssue)) {
        // This is reached only when the drive is the installed issue and no user drive was given.
        if (places.userFolder.empty()) return "no folder for your files: set HOME, XDG_DATA_HOME or --user-drive";
        machine.userDrive = places.userFolder;
    }
    return {};
}
