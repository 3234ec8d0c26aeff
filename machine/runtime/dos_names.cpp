#include "machine/runtime/dos_names.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>

#include "common/cp437.h"
#include "machine/runtime/file_checks.h"

namespace {
// What the machine has, whichever program runs.
struct Drive {
    std::string folder = ".";
    std::string userFolder;  // empty: the drive is one layer
};
Drive drive;
}  // namespace

void SetDriveFolder(const std::string& hostPath, const std::string& userFolder) {
    drive.folder = hostPath.empty() ? "." : hostPath;
    drive.userFolder = userFolder;
}

// A DOS file name as DOS reads it: at most eight characters, a dot and
// three more (longer parts are cut), none of the characters DOS refuses,
// and no path: a typed name must not reach outside the issue's folder.
// Code page 437 letters become their Unicode form on the host.
static std::string HostFormOfDosName(const std::string& name) {
    static const std::string kRefused = "*?\"<>|+=;,[]/\\:";
    size_t dot = name.find('.');
    std::string base = name.substr(0, dot), extension = dot == std::string::npos ? "" : name.substr(dot + 1);
    if (base.empty() || extension.find('.') != std::string::npos) return {};
    std::string host;
    auto append = [&](const std::string& part, size_t limit) {
        for (size_t i = 0; i < part.size() && i < limit; ++i) {
            uint8_t c = static_cast<uint8_t>(part[i]);
            if (c < 0x20 || kRefused.find(static_cast<char>(c)) != std::string::npos) return false;
            AppendUtf8(host, Cp437Glyph(c));
        }
        return true;
    };
    if (!append(base, 8)) return {};
    if (dot != std::string::npos) {
        host += '.';
        if (!append(extension, 3)) return {};
    }
    return host;
}

// The file of this host name in the folder: an exact match, else one that
// differs only in letter case (DOS had no case), else the name as it is,
// for a file yet to be made. True when the folder holds it.
static bool FindInFolder(const std::string& folder, const std::string& name, std::string& path) {
    std::string found;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            if (name == entry->d_name) {
                found = name;
                break;
            }
            if (strcasecmp(name.c_str(), entry->d_name) == 0) found = entry->d_name;
        }
        closedir(dir);
    }
    std::string file = found.empty() ? name : found;
    path = folder == "." ? file : folder + "/" + file;
    return !found.empty();
}

static bool IsFolder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The user's folder and any parent missing, for the user alone, as the
// XDG base directories are made.
static bool MakeFolder(const std::string& folder) {
    if (IsFolder(folder)) return true;
    std::string parent = std::filesystem::path(folder).parent_path().string();
    if (!parent.empty() && parent.size() < folder.size() && !MakeFolder(parent)) return false;
    return mkdir(folder.c_str(), 0700) == 0 || (errno == EEXIST && IsFolder(folder));
}

// The one place that picks the host path for a name: a layered drive reads
// the user's folder first and writes and erases only there.
static DosPath PlaceOnDrive(const std::string& name, NameUse use) {
    DosPath placed;
    if (drive.userFolder.empty()) {
        FindInFolder(drive.folder, name, placed.path);
        return placed;
    }
    bool mine = FindInFolder(drive.userFolder, name, placed.path);
    std::string inIssue;
    switch (use) {
        case NameUse::Read:
            if (!mine) FindInFolder(drive.folder, name, placed.path);
            break;
        case NameUse::Write:
            if (!MakeFolder(drive.userFolder)) placed = {{}, kAccessDenied};
            break;
        case NameUse::Erase:
            if (!mine && FindInFolder(drive.folder, name, inIssue)) placed = {{}, kAccessDenied};
            break;
    }
    return placed;
}

DosPath ResolveDosName(const std::string& dosName, NameUse use) {
    std::string name = HostFormOfDosName(dosName);
    if (name.empty()) return {{}, dosName.empty() ? kFileNotFound : kPathNotFound};
    return PlaceOnDrive(name, use);
}
