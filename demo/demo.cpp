#include "demo/demo.h"

#include "demo/graphics_startup.h"
#include "demo/landscape_flight.h"
#include "demo/scenes.h"
#include "demo/screen.h"
#include "machine/runtime/stop.h"
#include "music/mod_player.h"
#include "platform/console/console.h"
#include "platform/graph/graph.h"

namespace {
constexpr uint16_t kMusicRateHz = 8000;

// A key's second code (cursor and function keys) is no answer: Alt+2 gives
// 79h, which is "y".
void AskForSoundBlaster() {
    WriteString("Soundblaster? [y/n]");
    for (;;) {
        uint8_t key = ReadKey();
        if (key == 0) {
            ReadKey();
            continue;
        }
        if (key == 'N' || key == 'n') return;
        if (key == 'Y' || key == 'y') break;
    }
    uint16_t port = DetectSoundBlaster();
    // Without music the intro runs the same, silent.
    if (port != 0) StartModule("mod1.mod", port, 0, kMusicRateHz);
}

void StartUp() {
    ConsoleTextMode();
    ClearScreen();
    AskForSoundBlaster();
    InitGraphics(kVgaDriver, kVgaHighMode);
    SetVideoMode(kMode13);
}

[[noreturn]] void ShutDown() {
    ConsoleTextMode();
    StopModule();
    StopProgram(0);
}
}  // namespace

void RunDemo() {
    InitConsole();
    SetupBlockSlots();
    InitModPlayer();
    StartUp();
    ShowTitleScene();
    ShowScrollerScene();
    RunLandscapeFlight();
    ShowPanningScene();
    ShowClosingPicture();
    ShutDown();
}
