/*
 * Starts the graphics library for the demo and registers a stop handler that brings the text
 * screen back whenever the program stops. A failed start prints the library's error text, adds
 * where the driver files belong when one is missing, and stops with exit code 1.
 */
#include "demo/graphics_startup.h"

#include "machine/bios/bios_data.h"
#include "machine/machine.h"
#include "machine/runtime/program_state.h"
#include "machine/runtime/stop.h"
#include "platform/console/console.h"
#include "platform/graph/graph.h"

namespace {
constexpr uint8_t kTextMode = 0x03;

struct GraphicsStartup {
    int16_t graphResultCode = 0;
};
GraphicsStartup state;
[[maybe_unused]] const bool stateKept = RegisterProgramState(state);

// A screen already back in text mode keeps what was written on it last (a
// failure message before a run-time error).
void RestoreScreenOnExit() {
    RemoveStopHandler(RestoreScreenOnExit);
    if (PeekByte(kBiosDataSegment, kBdaVideoMode) != kTextMode) GraphRestoreTextMode();
    GraphShutDown();
}
}  // namespace

void InitGraphics(int16_t driver, int16_t mode) {
    directVideo = false;
    // The handler is added before the start, so the failure stop below also runs it.
    AddStopHandler(RestoreScreenOnExit);
    GraphStart(driver, mode, "");
    state.graphResultCode = static_cast<int16_t>(GraphResult());
    if (state.graphResultCode == kGraphOk) return;
    WriteString("Graphics error: " + GraphErrorText(state.graphResultCode));
    WriteLineEnd();
    if (state.graphResultCode == kGraphFileNotFound) {
        WriteLine("Falscher BGI-Pfad.");
        WriteLine("BGI-Dateien ins aktuelle Verzeichnis legen!");
    }
    StopProgram(1);
}
