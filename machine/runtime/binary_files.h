#pragma once
// Untyped DOS files, read and written in blocks of bytes, opened by bare
// name on the machine's drive; every operation checked (file_checks.h).

#include <cstdint>
#include <cstdio>
#include <string>

#include "machine/runtime/file_checks.h"

struct DosFile {
    std::FILE* handle = nullptr;
    std::string name;
    bool writable = false;
};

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
