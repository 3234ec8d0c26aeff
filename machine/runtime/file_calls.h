#pragma once
// For the file modules only (binary_files, text_files): the steps every
// file operation takes as a DOS call, and the host files a program holds
// open, which DOS closes when the program ends.

#include <cstdio>
#include <string>

#include "machine/runtime/file_checks.h"
#include "machine/runtime/file_faults.h"

// Every file operation is a DOS call: a safe point with its cost.
void DosCall();
// A DOS call that returns true when the operation may go ahead: checks
// are on, or no error waits to be read.
bool FileCallGoesAhead();
// An operation failed: an error stop, or the error kept for IoResult.
void FailFileCall(int dosError, const Where& where);
// A DOS call on an open file: false (and error 103) when it is not open.
bool FileReady(std::FILE* handle, const Where& where);
// The DOS error a failed host call stands for.
int DosErrorOf(int error);
bool IsHostFolder(const std::string& path);

// Opens the host file a DOS name stands for (created empty, or only for
// reading) and keeps it in the program's handles; null and the DOS error
// when it cannot.
std::FILE* OpenHostFile(const std::string& name, bool create, int& dosError);
void CloseHostFile(std::FILE*& handle);

// Open and create, alike for binary and text files: whatever the file had
// open is closed first; a failure leaves it closed.
template <typename File>
void OpenOnDrive(File& file, const std::string& name, bool create, const Where& where) {
    if (!FileCallGoesAhead()) return;
    CloseHostFile(file.handle);
    file.name = name;
    int dosError = InjectedFault(name, FileOperation::Open);
    if (dosError == 0) file.handle = OpenHostFile(name, create, dosError);
    if (dosError != 0) {
        CloseHostFile(file.handle);
        FailFileCall(dosError, where);
        return;
    }
    file.writable = create;
}
