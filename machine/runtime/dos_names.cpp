#include "machine/runtime/dos_names.h"

#include <dirent.h>
#include <strings.h>

#include <cstdint>

#include "common/cp437.h"

namespace {
// What the machine has, whichever program runs.
std::string driveFolder = ".";
}  // namespace

void SetDriveFolder(const std::string& hostPath) { driveFolder = hostPath.empty() ? "." : hostPath; }

// A DOS file name as DOS reads it: at most eight characters, a dot and
// three more (longer parts are cut), none of the characters DOS refuses,
// and no path: a typed name must not reach outside the folder.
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
// for a file yet to be made.
static std::string FindInFolder(const std::string& folder, const std::string& name) {
    std::string found = name;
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
    return folder == "." ? found : folder + "/" + found;
}

// The one place that picks the host folder for a name: a layered drive
// chooses here by the use, and by where the name already is.
static const std::string& FolderFor(NameUse) { return driveFolder; }

std::string ResolveDosName(const std::string& dosName, NameUse use) {
    std::string name = HostFormOfDosName(dosName);
    if (name.empty()) return {};
    return FindInFolder(FolderFor(use), name);
}
