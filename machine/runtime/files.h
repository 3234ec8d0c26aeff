#pragma once
// DOS files as the programs' run time gave them: opened by bare name on the
// machine's drive (a host folder), every operation checked. With checks on (the
// default), a failure is an error stop with the DOS error number; with
// checks off, it is kept for IoResult and later operations do nothing
// until it has been read.

#include <cstdint>
#include <cstdio>
#include <string>

#include "common/source_place.h"

enum DosError : int {
    kDosOk = 0,
    kFileNotFound = 2,
    kPathNotFound = 3,
    kTooManyOpenFiles = 4,
    kAccessDenied = 5,
    kInvalidHandle = 6,
    kReadPastEnd = 100,
    kDiskWriteError = 101,
    kFileNotAssigned = 102,
    kFileNotOpen = 103,
    kFileNotOpenForInput = 104,
    kFileNotOpenForOutput = 105,
};

void SetIoChecks(bool on);
bool IoChecksOn();
// The error of the last failed operation, cleared by reading it.
int IoResult();

// An untyped file read and written in blocks of bytes.
struct DosFile {
    std::FILE* handle = nullptr;
    std::string name;
    bool writable = false;
};

using Where = SourcePlace;
void OpenFile(DosFile& file, const std::string& name, Where where = Where::current());
void CreateFile(DosFile& file, const std::string& name, Where where = Where::current());
// Reads exactly count bytes; fewer is error 100.
void BlockRead(DosFile& file, void* buffer, size_t count, Where where = Where::current());
// Reads up to count bytes; a short read at the end of the file is no error.
size_t BlockReadSome(DosFile& file, void* buffer, size_t count, Where where = Where::current());
void BlockWrite(DosFile& file, const void* buffer, size_t count, Where where = Where::current());
int32_t FileSize(DosFile& file, Where where = Where::current());
int32_t FilePosition(DosFile& file, Where where = Where::current());
void SeekFile(DosFile& file, int32_t position, Where where = Where::current());
bool AtFileEnd(DosFile& file, Where where = Where::current());
void CloseFile(DosFile& file, Where where = Where::current());
// Deletes a file that is not open (DOS's erase).
void EraseFile(const std::string& name, Where where = Where::current());
// An open whose failure the caller handles itself: true when it opened.
// The check setting is left as it was and no error is left pending.
bool TryOpenFile(DosFile& file, const std::string& name);

// A text file of lines with DOS line ends. Reading accepts CR LF or LF and
// stops at Ctrl-Z; a line is at most 255 characters, the rest is skipped.
// A text file opened with an empty name is the standard output.
struct TextFile {
    std::FILE* handle = nullptr;
    std::string name;
    bool writable = false;
    bool standardOutput = false;
    bool ended = false;  // Ctrl-Z or the end seen
    int lookahead = -1;
};

void OpenTextFile(TextFile& file, const std::string& name, Where where = Where::current());
void CreateTextFile(TextFile& file, const std::string& name, Where where = Where::current());
std::string ReadTextLine(TextFile& file, Where where = Where::current());
bool AtTextEnd(TextFile& file, Where where = Where::current());
void WriteText(TextFile& file, const std::string& text, Where where = Where::current());
void WriteTextLine(TextFile& file, const std::string& text, Where where = Where::current());
void CloseTextFile(TextFile& file, Where where = Where::current());

// Where the standard output goes: the console library takes it over;
// before that, the BIOS teletype.
using StandardOutputFn = void (*)(const std::string& text);
void SetStandardOutput(StandardOutputFn write);
void WriteStandardOutput(const std::string& text);
// DOS's own output: the BIOS teletype, which writes in every mode.
void TeletypeWrite(const std::string& text);

// Test hook: the nth (1-based) operation of this kind on a file of this
// name fails with the given DOS error.
enum class FileOperation { Open, Read, Write, Seek };
void InjectFileFault(const std::string& name, FileOperation operation, int nth, int dosError);
void ClearFileFaults();

// The host path a bare DOS name stands for on the drive, found without
// regard to letter case; empty when the name is not a bare name.
std::string ResolveDosName(const std::string& name);

// The drive: the host folder every bare name resolves in ("." is the
// process's current directory). A setting of the machine, kept across
// the programs it runs.
void SetDriveFolder(const std::string& hostPath);
// A new machine: no faults injected, the drive in this folder.
void ResetDrive(const std::string& folder);
// The program has ended: DOS closes whatever it left open.
void CloseProgramFiles();
