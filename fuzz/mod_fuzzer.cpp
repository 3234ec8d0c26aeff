// The module loader on any file, started and stopped as the programs do;
// with KV8_FUZZ_PLAY_MS, what it loaded also plays that long through the
// timer interrupt on the Sound Blaster. Playing is slow to fuzz, so the
// loader alone has a harness of its own.
#include "fuzz/fuzz_machine.h"
#include "music/mod_player.h"
#include "platform/console/console.h"

namespace {
constexpr uint16_t kRateHz = 8000;  // the reader's and the demo's rate

void LoadAndPlay() {
    InitConsole();
    InitModPlayer();
    uint16_t port = DetectSoundBlaster();
    if (StartModule("fuzz.mod", port, 0, kRateHz) != kStartPlaying) return;
    DelayMs(KV8_FUZZ_PLAY_MS);
    StopModule();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzMachine(FuzzSettings());
    PutDriveFile("fuzz.mod", data, size);
    RunFuzzProgram(LoadAndPlay);
    return 0;
}
