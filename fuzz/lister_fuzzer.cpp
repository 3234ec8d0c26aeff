// The text lister on any file: its line reader, then a walk through what
// it read, then Escape.
#include "fuzz/fuzz_machine.h"
#include "platform/console/console.h"
#include "reader/viewers/text_lister.h"

namespace {
constexpr uint8_t kListerColour = 0x1E;
constexpr uint16_t Extended(uint8_t scan) { return KeyWord(scan); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzMachine(FuzzSettings());
    PutDriveFile("fuzz.bmt", data, size);
    // Each key redraws the whole screen: a few that reach both ends.
    QueueKeys({Extended(kScanEnd), Extended(kScanUp), Extended(kScanRight), KeyWord(kScanEscape, 27)});
    RunFuzzProgram([] {
        InitConsole();
        ListTextFile("fuzz.bmt", kListerColour);
    });
    return 0;
}
