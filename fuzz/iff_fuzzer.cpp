// The intro's picture loader on any file, palette and picture.
#include "demo/iff_picture.h"
#include "demo/screen.h"
#include "fuzz/fuzz_machine.h"
#include "platform/console/console.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzMachine(FuzzSettings());
    PutDriveFile("fuzz.iff", data, size);
    RunFuzzProgram([] {
        InitConsole();
        SetVideoMode(kMode13);
        ShowIffPicture("fuzz.iff", true, true);
    });
    return 0;
}
