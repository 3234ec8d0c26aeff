// The launcher's start screen on any "kv8start.scr", its target anywhere
// in memory: the launcher must still hear the key typed while it waits
// (no reader is on the drive, so it ends after the key).
#include "fuzz/fuzz_machine.h"
#include "launcher/launcher.h"

namespace {
constexpr uint64_t kTypedAtNs = 100'000'000;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzMachine(FuzzSettings());
    PutDriveFile("kv8start.scr", data, size);
    TypeKeyAt(kTypedAtNs, kScan2);
    RunFuzzProgram(RunLauncher);
    return 0;
}
