#include "fuzz/fuzz_machine.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "machine/bios/bios.h"
#include "machine/bios/bios_data.h"
#include "machine/keyboard/keyboard.h"
#include "machine/runtime/files.h"
#include "machine/runtime/programs.h"
#include "machine/runtime/stop.h"

namespace fs = std::filesystem;

namespace {

constexpr int kTimeLimitExitCode = 124;
// Small enough that its arena, made for every input, costs little, and
// that the readers' heap limits are reached by inputs of a few kilobytes.
constexpr uint32_t kFuzzHeapKiB = 64;
constexpr size_t kBufferSlots = (kBdaKeyboardBufferEnd - kBdaKeyboardBuffer) / 2 - 1;
constexpr uint64_t kKeyHoldNs = 30'000'000;

std::string driveFolder;
uint8_t typedScan = 0;

void RemoveDrive() {
    std::error_code ignored;
    fs::remove_all(driveFolder, ignored);
}

// A folder in memory where there is one: the harness writes a file for
// every input.
std::string MakeDriveFolder() {
    std::string base = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path().string();
    std::string pattern = base + "/kv8fuzzXXXXXX";
    if (!mkdtemp(pattern.data())) FuzzFailure("no drive folder");
    return pattern;
}

void ReleaseTypedKey(uint64_t) { KeyboardRelease(typedScan); }

void PressTypedKey(uint64_t dueNs) {
    KeyboardPress(typedScan);
    ScheduleEvent(ClockEvent::Host, dueNs + kKeyHoldNs, ReleaseTypedKey);
}

}  // namespace

void FuzzFailure(const char* what) {
    dprintf(STDERR_FILENO, "kv8 fuzz: %s\n", what);
    std::abort();
}

void PrepareFuzzProcess() {
    if (!driveFolder.empty()) return;
    driveFolder = MakeDriveFolder();
    std::atexit(RemoveDrive);
    // Every damaged input ends with a message on standard error: millions
    // of them would drown the fuzzer's log. The sanitizers and libFuzzer
    // write to the descriptor, not through this stream.
    if (std::FILE* quiet = std::fopen("/dev/null", "w")) stderr = quiet;
}

MachineSettings FuzzSettings(AdapterKind adapter) {
    PrepareFuzzProcess();
    MachineSettings settings;
    settings.adapter = adapter;
    settings.drive = driveFolder;
    settings.maxTimeNs = kFuzzTimeLimitNs;
    settings.heapKiB = kFuzzHeapKiB;
    return settings;
}

void StartFuzzMachine(const MachineSettings& settings) { CreateMachine(settings); }

void PutDriveFile(const char* name, const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen((driveFolder + "/" + name).c_str(), "wb");
    if (!file || (size && std::fwrite(data, 1, size, file) != size)) FuzzFailure("cannot write the input");
    std::fclose(file);
}

void TypeKeyAt(uint64_t timeNs, uint8_t scan) {
    typedScan = scan;
    ScheduleEvent(ClockEvent::Host, timeNs, PressTypedKey);
}

void QueueKeys(std::initializer_list<uint16_t> keys) {
    uint16_t tail = BdaWord(kBdaKeyboardTail);
    size_t queued = 0;
    for (uint16_t key : keys) {
        if (++queued > kBufferSlots) break;
        SetBdaWord(tail, key);
        tail = static_cast<uint16_t>(tail + 2);
        if (tail >= kBdaKeyboardBufferEnd) tail = kBdaKeyboardBuffer;
    }
    SetBdaWord(kBdaKeyboardTail, tail);
}

int RunFuzzProgram(void (*body)()) {
    int exitCode = RunProgram(body);
    if (exitCode == kTimeLimitExitCode) FuzzFailure("the reader did not end within the machine's time limit (a hang)");
    return exitCode;
}
