// The intro's bitmap font on any file: read, then a word drawn with it.
#include "demo/bitmap_font.h"
#include "demo/screen.h"
#include "fuzz/fuzz_machine.h"
#include "platform/console/console.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzMachine(FuzzSettings());
    PutDriveFile("5x6.fon", data, size);
    RunFuzzProgram([] {
        InitConsole();
        SetVideoMode(kMode13);
        LoadFont("5x6.fon");
        DrawText("presents", 135, 120, 15);
    });
    return 0;
}
