// The launcher's start screen on any "kv8start.scr", its target anywhere
// in memory: the launcher must still hear the key typed while it waits
// (no reader is on the drive, so it ends after the key). The key is typed
// at the launcher's first look at the keyboard, through the keyboard's
// interrupt, as soon as the start screen is up.
#include "fuzz/fuzz_machine.h"
#include "launcher/launcher.h"

namespace {
InterruptHandler keyboardService = nullptr;

void TypeAtFirstLook(Registers& regs) {
    SetIntVec(kKeyboardService, keyboardService);
    TypeKeyAt(MachineNowNs(), kScan2);
    keyboardService(regs);
}

void LauncherWithAKey() {
    keyboardService = GetIntVec(kKeyboardService);
    SetIntVec(kKeyboardService, TypeAtFirstLook);
    RunLauncher();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzMachine(FuzzSettings());
    PutDriveFile("kv8start.scr", data, size);
    RunFuzzProgram(LauncherWithAKey);
    return 0;
}
