#include "machine/runtime/files.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cerrno>
#include <vector>

#include "common/cp437.h"
#include "machine/bios/bios.h"
#include "machine/core/clock.h"
#include "machine/core/interrupts.h"
#include "machine/runtime/program_state.h"
#include "machine/runtime/stop.h"

namespace {
struct FileFault {
    std::string name;
    FileOperation operation;
    int remaining;
    int dosError;
};
// What a program has: its check setting, its pending error, its output and
// the host files it holds open, which DOS closes when the program ends.
struct FileRuntime {
    bool checks = true;
    int ioError = 0;
    StandardOutputFn standardOutput = nullptr;
    std::vector<std::FILE*> open;
};
FileRuntime files;
[[maybe_unused]] const bool filesKept = RegisterProgramState(files);

// What the machine has, whichever program runs.
struct DriveState {
    std::string folder = ".";
    std::vector<FileFault> faults;
};
DriveState drive;
}  // namespace

void SetDriveFolder(const std::string& hostPath) { drive.folder = hostPath.empty() ? "." : hostPath; }

void SetIoChecks(bool on) { files.checks = on; }
bool IoChecksOn() { return files.checks; }

int IoResult() {
    int error = files.ioError;
    files.ioError = 0;
    return error;
}

// Every file operation is a DOS call: a safe point with its cost.
static void DosCall() {
    SafePoint();
    ChargeNs(Costs().interruptCallNs);
}

// Returns true when the operation may go ahead.
static bool Proceed() {
    DosCall();
    return files.checks || files.ioError == 0;
}

static void Fail(int dosError, const Where& where) {
    if (files.checks) RunErrorStop(dosError, where);
    files.ioError = dosError;
}

static int InjectedFault(const std::string& name, FileOperation operation) {
    for (FileFault& fault : drive.faults) {
        if (fault.operation != operation || strcasecmp(fault.name.c_str(), name.c_str()) != 0) continue;
        if (--fault.remaining == 0) return fault.dosError;
    }
    return 0;
}

void InjectFileFault(const std::string& name, FileOperation operation, int nth, int dosError) {
    drive.faults.push_back({name, operation, nth, dosError});
}

void ClearFileFaults() { drive.faults.clear(); }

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

std::string ResolveDosName(const std::string& dosName) {
    std::string name = HostFormOfDosName(dosName);
    if (name.empty()) return {};
    std::string found = name;
    if (DIR* dir = opendir(drive.folder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            if (name == entry->d_name) {
                found = name;
                break;
            }
            if (strcasecmp(name.c_str(), entry->d_name) == 0) found = entry->d_name;
        }
        closedir(dir);
    }
    return drive.folder == "." ? found : drive.folder + "/" + found;
}

static int DosErrorOf(int error) {
    switch (error) {
        case ENOENT: return kFileNotFound;
        case ENOTDIR: return kPathNotFound;
        case EMFILE:
        case ENFILE: return kTooManyOpenFiles;
        default: return kAccessDenied;
    }
}

// What DOS had room for with FILES=20, less its five standard handles.
static constexpr int kOpenFileLimit = 15;

static std::FILE* OpenHost(const std::string& name, bool create, int& dosError) {
    std::string path = ResolveDosName(name);
    if (path.empty()) {
        dosError = name.empty() ? kFileNotFound : kPathNotFound;
        return nullptr;
    }
    if (static_cast<int>(files.open.size()) >= kOpenFileLimit) {
        dosError = kTooManyOpenFiles;
        return nullptr;
    }
    struct stat info {};
    if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        dosError = kAccessDenied;
        return nullptr;
    }
    std::FILE* handle = std::fopen(path.c_str(), create ? "w+b" : "rb");
    if (!handle) {
        dosError = DosErrorOf(errno);
        return nullptr;
    }
    files.open.push_back(handle);
    return handle;
}

static void CloseHandle(std::FILE*& handle) {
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

template <typename File>
static void OpenCommon(File& file, const std::string& name, bool create, const Where& where) {
    if (!Proceed()) return;
    CloseHandle(file.handle);
    file.name = name;
    int dosError = InjectedFault(name, FileOperation::Open);
    if (dosError == 0) file.handle = OpenHost(name, create, dosError);
    if (dosError != 0) {
        CloseHandle(file.handle);
        Fail(dosError, where);
        return;
    }
    file.writable = create;
}

void OpenFile(DosFile& file, const std::string& name, Where where) { OpenCommon(file, name, false, where); }
void CreateFile(DosFile& file, const std::string& name, Where where) { OpenCommon(file, name, true, where); }

static bool Ready(std::FILE* handle, const Where& where) {
    if (!Proceed()) return false;
    if (handle) return true;
    Fail(kFileNotOpen, where);
    return false;
}

size_t BlockReadSome(DosFile& file, void* buffer, size_t count, Where where) {
    if (!Ready(file.handle, where)) return 0;
    if (int fault = InjectedFault(file.name, FileOperation::Read)) {
        Fail(fault, where);
        return 0;
    }
    size_t got = std::fread(buffer, 1, count, file.handle);
    if (got < count && std::ferror(file.handle)) Fail(kReadPastEnd, where);
    return got;
}

void BlockRead(DosFile& file, void* buffer, size_t count, Where where) {
    if (!Ready(file.handle, where)) return;
    if (int fault = InjectedFault(file.name, FileOperation::Read)) {
        Fail(fault, where);
        return;
    }
    if (std::fread(buffer, 1, count, file.handle) != count) Fail(kReadPastEnd, where);
}

void BlockWrite(DosFile& file, const void* buffer, size_t count, Where where) {
    if (!Ready(file.handle, where)) return;
    int fault = InjectedFault(file.name, FileOperation::Write);
    if (fault == 0 && !file.writable) fault = kAccessDenied;
    if (fault == 0 && std::fwrite(buffer, 1, count, file.handle) != count) fault = kDiskWriteError;
    if (fault) Fail(fault, where);
}

int32_t FileSize(DosFile& file, Where where) {
    if (!Ready(file.handle, where)) return 0;
    long here = std::ftell(file.handle);
    std::fseek(file.handle, 0, SEEK_END);
    long size = std::ftell(file.handle);
    std::fseek(file.handle, here, SEEK_SET);
    return static_cast<int32_t>(size);
}

int32_t FilePosition(DosFile& file, Where where) {
    if (!Ready(file.handle, where)) return 0;
    return static_cast<int32_t>(std::ftell(file.handle));
}

void SeekFile(DosFile& file, int32_t position, Where where) {
    if (!Ready(file.handle, where)) return;
    int fault = InjectedFault(file.name, FileOperation::Seek);
    if (fault == 0 && (position < 0 || std::fseek(file.handle, position, SEEK_SET) != 0)) fault = kReadPastEnd;
    if (fault) Fail(fault, where);
}

bool AtFileEnd(DosFile& file, Where where) {
    if (!Ready(file.handle, where)) return true;
    return FilePosition(file, where) >= FileSize(file, where);
}

void EraseFile(const std::string& name, Where where) {
    if (!Proceed()) return;
    std::string path = ResolveDosName(name);
    if (path.empty()) {
        Fail(name.empty() ? kFileNotFound : kPathNotFound, where);
        return;
    }
    struct stat info {};
    if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        Fail(kAccessDenied, where);
        return;
    }
    if (std::remove(path.c_str()) != 0) Fail(DosErrorOf(errno), where);
}

bool TryOpenFile(DosFile& file, const std::string& name) {
    bool checks = files.checks;
    files.checks = false;
    files.ioError = 0;  // an error left from earlier is not this open's
    OpenFile(file, name);
    bool opened = IoResult() == 0;
    files.checks = checks;
    return opened;
}

void CloseFile(DosFile& file, Where where) {
    if (!Ready(file.handle, where)) return;
    CloseHandle(file.handle);
}

// ---- text files ----------------------------------------------------------

static constexpr int kCtrlZ = 0x1A;
static constexpr size_t kTextLineLimit = 255;

void OpenTextFile(TextFile& file, const std::string& name, Where where) {
    file.ended = false;
    file.lookahead = -1;
    file.standardOutput = false;
    OpenCommon(file, name, false, where);
}

void CreateTextFile(TextFile& file, const std::string& name, Where where) {
    file.ended = false;
    file.standardOutput = name.empty();
    if (file.standardOutput) {
        DosCall();
        file.writable = true;
        return;
    }
    OpenCommon(file, name, true, where);
}

static int NextTextChar(TextFile& file) {
    if (file.lookahead >= 0) {
        int c = file.lookahead;
        file.lookahead = -1;
        return c;
    }
    if (file.ended) return EOF;
    int c = std::fgetc(file.handle);
    if (c == EOF || c == kCtrlZ) {
        file.ended = true;
        return EOF;
    }
    return c;
}

std::string ReadTextLine(TextFile& file, Where where) {
    std::string line;
    if (!Ready(file.handle, where)) return line;
    if (int fault = InjectedFault(file.name, FileOperation::Read)) {
        Fail(fault, where);
        return line;
    }
    for (int c = NextTextChar(file); c != EOF; c = NextTextChar(file)) {
        if (c == '\n') break;
        if (c == '\r') {
            int after = NextTextChar(file);
            if (after != '\n' && after != EOF) file.lookahead = after;
            break;
        }
        if (line.size() < kTextLineLimit) line += static_cast<char>(c);
    }
    return line;
}

bool AtTextEnd(TextFile& file, Where where) {
    if (!Ready(file.handle, where)) return true;
    if (file.lookahead >= 0) return false;
    int c = NextTextChar(file);
    if (c == EOF) return true;
    file.lookahead = c;
    return false;
}

void WriteText(TextFile& file, const std::string& text, Where where) {
    if (file.standardOutput) {
        DosCall();
        WriteStandardOutput(text);
        return;
    }
    if (!Ready(file.handle, where)) return;
    int fault = InjectedFault(file.name, FileOperation::Write);
    if (fault == 0 && !file.writable) fault = kFileNotOpenForOutput;
    if (fault == 0 && std::fwrite(text.data(), 1, text.size(), file.handle) != text.size()) fault = kDiskWriteError;
    if (fault) Fail(fault, where);
}

void WriteTextLine(TextFile& file, const std::string& text, Where where) { WriteText(file, text + "\r\n", where); }

void CloseTextFile(TextFile& file, Where where) {
    if (file.standardOutput) {
        file.standardOutput = false;
        return;
    }
    if (!Ready(file.handle, where)) return;
    int fault = 0;
    if (file.writable && std::fflush(file.handle) != 0) fault = kDiskWriteError;
    CloseHandle(file.handle);
    if (fault) Fail(fault, where);
}

// ---- standard output -----------------------------------------------------

void SetStandardOutput(StandardOutputFn write) { files.standardOutput = write; }

void WriteStandardOutput(const std::string& text) {
    if (files.standardOutput) {
        files.standardOutput(text);
        return;
    }
    NoteConsoleOutput(text);
    TeletypeWrite(text);
}

void TeletypeWrite(const std::string& text) {
    for (char c : text) {
        Registers regs;
        regs.ax = ServiceAx(kVideoTeletype, static_cast<uint8_t>(c));
        regs.bx = 0x0007;
        Intr(kVideoService, regs);
    }
}

void ResetDrive(const std::string& folder) {
    CloseProgramFiles();
    drive = DriveState{};
    SetDriveFolder(folder);
}
