#pragma once
// What every DOS file operation of the run time shares: the DOS error
// numbers, the check setting and the pending error. With checks on (the
// default), a failure is an error stop with the DOS error number; with
// checks off, it is kept for IoResult and later operations do nothing
// until it has been read.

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

// Where in the program a file operation was called, for its error stop.
using Where = SourcePlace;

void SetIoChecks(bool on);
bool IoChecksOn();
// The error of the last failed operation, cleared by reading it.
int IoResult();

// The program has ended: DOS closes whatever it left open.
void CloseProgramFiles();
