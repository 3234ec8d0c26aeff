// The 16-colour viewer on any file, on the adapter the build names
// (KV8_FUZZ_ADAPTER): each adapter takes its own path through the viewer.
#include "fuzz/fuzz_machine.h"
#include "platform/console/console.h"
#include "reader/viewers/pcx16_viewer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzMachine(FuzzSettings(AdapterKind::KV8_FUZZ_ADAPTER));
    PutDriveFile("fuzz.pcx", data, size);
    // The key the viewer waits for after the picture.
    QueueKeys({KeyWord(kScanSpace, ' ')});
    RunFuzzProgram([] {
        InitConsole();
        ShowPcx16("fuzz.pcx");
    });
    return 0;
}
