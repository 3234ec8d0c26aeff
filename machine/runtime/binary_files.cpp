/*
 * Block operations on untyped DOS files over host C streams. Each call first passes FileReady,
 * which makes it a DOS call and fails a closed file with error 103. It may then be failed by an
 * injected fault. Every failure goes to FailFileCall, which either stops the program or leaves the
 * error for IoResult.
 */
#include "machine/runtime/binary_files.h"

#include <cerrno>

#include "machine/runtime/dos_names.h"
#include "machine/runtime/file_calls.h"

void OpenFile(DosFile& file, const std::string& name, Where where) { OpenOnDrive(file, name, false, where); }
void CreateFile(DosFile& file, const std::string& name, Where where) { OpenOnDrive(file, name, true, where); }

// A short count at the end of the file is returned as it is; only a host stream error makes it
// error 100.
size_t BlockReadSome(DosFile& file, void* buffer, size_t count, Where where) {
    if (!FileReady(file.handle, where)) return 0;
    if (int fault = InjectedFault(file.name, FileOperation::Read)) {
        FailFileCall(fault, where);
        return 0;
    }
    size_t got = std::fread(buffer, 1, count, file.handle);
    if (got < count && std::ferror(file.handle)) FailFileCall(kReadPastEnd, where);
    return got;
}

void BlockRead(DosFile& file, void* buffer, size_t count, Where where) {
    if (!FileReady(file.handle, where)) return;
    if (int fault = InjectedFault(file.name, FileOperation::Read)) {
        FailFileCall(fault, where);
        return;
    }
    if (std::fread(buffer, 1, count, file.handle) != count) FailFileCall(kReadPastEnd, where);
}

void BlockWrite(DosFile& file, const void* buffer, size_t count, Where where) {
    if (!FileReady(file.handle, where)) return;
    // The first failure wins: an injected fault, then a file opened without create, then a short
    // host write.
    int fault = InjectedFault(file.name, FileOperation::Write);
    if (fault == 0 && !file.writable) fault = kAccessDenied;
    if (fault == 0 && std::fwrite(buffer, 1, count, file.handle) != count) fault = kDiskWriteError;
    if (fault) FailFileCall(fault, where);
}

// Seeks to the end and back to the saved place, so reading the size leaves the file position
// unchanged.
int32_t FileSize(DosFile& file, Where where) {
    if (!FileReady(file.handle, where)) return 0;
    long here = std::ftell(file.handle);
    std::fseek(file.handle, 0, SEEK_END);
    long size = std::ftell(file.handle);
    std::fseek(file.handle, here, SEEK_SET);
    return static_cast<int32_t>(size);
}

int32_t FilePosition(DosFile& file, Where where) {
    if (!FileReady(file.handle, where)) return 0;
    return static_cast<int32_t>(std::ftell(file.handle));
}

void SeekFile(DosFile& file, int32_t position, Where where) {
    if (!FileReady(file.handle, where)) return;
    int fault = InjectedFault(file.name, FileOperation::Seek);
    if (fault == 0 && (position < 0 || std::fseek(file.handle, position, SEEK_SET) != 0)) fault = kReadPastEnd;
    if (fault) FailFileCall(fault, where);
}

// A file that is not ready counts as at its end, so a loop that reads until the end stops.
bool AtFileEnd(DosFile& file, Where where) {
    if (!FileReady(file.handle, where)) return true;
    return FilePosition(file, where) >= FileSize(file, where);
}

// With NameUse::Erase, a file found only in the drive's issue folder resolves to access denied
// instead of a path.
void EraseFile(const std::string& name, Where where) {
    if (!FileCallGoesAhead()) return;
    DosPath placed = ResolveDosName(name, NameUse::Erase);
    const std::string& path = placed.path;
    if (placed.dosError) {
        FailFileCall(placed.dosError, where);
        return;
    }
    if (IsHostFolder(path)) {
        FailFileCall(kAccessDenied, where);
        return;
    }
    if (std::remove(path.c_str()) != 0) FailFileCall(DosErrorOf(errno), where);
}

bool TryOpenFile(DosFile& file, const std::string& name) {
    bool checks = IoChecksOn();
    SetIoChecks(false);
    IoResult();  // an error left from earlier is not this open's
    OpenFile(file, name);
    bool opened = IoResult() == 0;
    SetIoChecks(checks);
    return opened;
}

// CloseHostFile sets file.handle to null, so a second close fails with error 103.
void CloseFile(DosFile& file, Where where) {
    if (!FileReady(file.handle, where)) return;
    CloseHostFile(file.handle);
}
