// The menu's picture loader (also the picture articles') on any file.
#include "fuzz/fuzz_machine.h"
#include "platform/console/console.h"
#include "reader/shell/pcx256.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzMachine(FuzzSettings());
    PutDriveFile("fuzz.pcx", data, size);
    RunFuzzProgram([] {
        InitConsole();
        ShowPcx256("fuzz.pcx");
    });
    return 0;
}
