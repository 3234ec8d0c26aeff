#pragma once
// What every harness stands on: a freshly switched-on modelled PC for each
// input, no host and no whole program, the input as a file on a drive of
// the process's own, and the reader run as a program, so that a run-time
// stop is an answer like any other. A run that reaches the machine's time
// limit is a hang, and a hang is a failure: the harness aborts.

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "machine/machine.h"
#include "machine/pc_numbers.h"

// The machine time a reader may take on one input before it counts as hung.
constexpr uint64_t kFuzzTimeLimitNs = 20'000'000'000ull;

// Once per process: the drive folder, and the run time's messages kept off
// standard error (the fuzzer's own reports still reach it).
void PrepareFuzzProcess();

// A fresh machine on the process's drive.
MachineSettings FuzzSettings(AdapterKind adapter = AdapterKind::Vga);
void StartFuzzMachine(const MachineSettings& settings);

// Writes the bytes as a file of that DOS name on the drive.
void PutDriveFile(const char* name, const uint8_t* data, size_t size);

// A key typed on the keyboard at that machine time (pressed, released
// 30 ms later), as a person would while the program runs: it reaches the
// program through the BIOS handler, not put in its buffer beforehand.
void TypeKeyAt(uint64_t timeNs, uint8_t scan);

// Keys waiting in the BIOS buffer, each as the BIOS keeps it (scan code in
// the high byte, character in the low); at most 15.
void QueueKeys(std::initializer_list<uint16_t> keys);
constexpr uint16_t KeyWord(uint8_t scan, uint8_t character = 0) {
    return static_cast<uint16_t>((scan << 8) | character);
}

// A failure the sanitizers cannot see (a broken promise of the reader):
// said on the process's standard error, then an abort for the fuzzer.
[[noreturn]] void FuzzFailure(const char* what);

// Runs the body as a program on the current machine and gives its exit
// code; aborts when the machine's time limit ended it.
int RunFuzzProgram(void (*body)());
