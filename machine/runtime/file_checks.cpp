/*
 * Holds the running program's file state, registered as program state, so a child starts with
 * checks on, no pending error and no open files, and its parent's state comes back afterward. File
 * operations enter through FileCallGoesAhead or FileReady and report failures through
 * FailFileCall. OpenHostFile and CloseHostFile keep the open list that CloseProgramFiles empties.
 */
#include "machine/runtime/file_checks.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "machine/core/clock.h"
#include "machine/runtime/dos_names.h"
#include "machine/runtime/file_calls.h"
#include "machine/runtime/program_state.h"
#include "machine/runtime/stop.h"

namespace {
// What a program has: its check setting, its pending error and the host
// files it holds open, which DOS closes when the program ends.
struct FileRuntime {
    bool checks = true;
    int ioError = 0;
    std::vector<std::FILE*> open;
};
FileRuntime files;
[[maybe_unused]] const bool filesKept = RegisterProgramState(files);

// What DOS had room for with FILES=20, less its five standard handles.
constexpr int kOpenFileLimit = 15;
}  // namespace

void SetIoChecks(bool on) { files.checks = on; }
bool IoChecksOn() { return files.checks; }

int IoResult() {
    int error = files.ioError;
    files.ioError = 0;
    return error;
}

void DosCall() {
    SafePoint();
    ChargeNs(Costs().interruptCallNs);
}

bool FileCallGoesAhead() {
    DosCall();
    // With checks off and an error pending, the call still costs its time but reports that the
    // operation must not run until IoResult is read.
    return files.checks || files.ioError == 0;
}

void FailFileCall(int dosError, const Where& where) {
    if (files.checks) RunErrorStop(dosError, where);
    files.ioError = dosError;
}

bool FileReady(std::FILE* handle, const Where& where) {
    if (!FileCallGoesAhead()) return false;
    if (handle) return true;
    FailFileCall(kFileNotOpen, where);
    return false;
}

int DosErrorOf(int error) {
    switch (error) {
        case ENOENT: return kFileNotFound;
        case ENOTDIR: return kPathNotFound;
        case EMFILE:
        case ENFILE: return kTooManyOpenFiles;
        default: return kAccessDenied;
    }
}

bool IsHostFolder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::FILE* OpenHostFile(const std::string& name, bool create, int& dosError) {
    DosPath placed = ResolveDosName(name, create ? NameUse::Write : NameUse::Read);
    const std::string& path = placed.path;
    if (placed.dosError) {
        dosError = placed.dosError;
        return nullptr;
    }
    // This is checked after the name resolves, so a bad name reports its own error; with 15 host
    // files open, the next open fails with error 4.
    if (static_cast<int>(files.open.size()) >= kOpenFileLimit) {
        dosError = kTooManyOpenFiles;
        return nullptr;
    }
    if (IsHostFolder(path)) {
        dosError = kAccessDenied;
        return nullptr;
    }
    // w+b creates or truncates and allows reading back; rb is read only, which is why BlockWrite
    // checks file.writable.
    std::FILE* handle = std::fopen(path.c_str(), create ? "w+b" : "rb");
    if (!handle) {
        dosError = DosErrorOf(errno);
        return nullptr;
    }
    files.open.push_back(handle);
    return handle;
}

// Takes the handle by reference and sets it to null even when it already was, so the caller's
// variable is left null after a close.
void CloseHostFile(std::FILE*& handle) {
    if (handle) {
        std::fclose(handle);
        std::erase(files.open, handle);
    }
    handle = nullptr;
}

void CloseProgramFiles() {
    for (std::FILE* handle : files.open) std::fclose(handle);
    files.open.clear();
}
