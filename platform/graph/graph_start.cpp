// Starting and stopping the library, result codes and their texts.
#include "machine/bios/bios_data.h"
#include "machine/machine.h"
#include "platform/graph/graph_state.h"

static GraphState state;
GraphState& Graph() { return state; }

namespace {

constexpr uint8_t kModeVga640x480 = 0x12;
constexpr const char* kDriverFileName = "EGAVGA.BGI";

// The library's own default palette: colour i on the EGA's colour i.
constexpr uint8_t kDefaultPalette[17] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38,
                                         0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x00};

bool VgaPresent() {
    Registers regs;
    regs.ax = 0x1A00;
    Intr(0x10, regs);
    return regs.al() == 0x1A;
}

void SetBiosMode(uint8_t mode) {
    Registers regs;
    regs.ax = mode;
    Intr(0x10, regs);
}

void LoadDefaultPalette() {
    // The table goes to the BIOS by address; the model reads it from here.
    Registers regs;
    regs.ax = 0x1002;
    static uint8_t table[17];
    for (int i = 0; i < 17; ++i) table[i] = kDefaultPalette[i];
    CopyToMemory(0x9000, 0, table, sizeof table);
    regs.es = 0x9000;
    regs.dx = 0;
    Intr(0x10, regs);
}

}  // namespace

void GraphStart(int driver, int mode, const std::string& driverPath) {
    state.driverPath = driverPath;
    if (driver != kVgaDriver || !VgaPresent()) {
        state.result = kGraphNotDetected;
        return;
    }
    if (mode < 0 || mode > kVgaHighMode) {
        state.result = kGraphInvalidMode;
        return;
    }
    if (state.savedMode < 0) state.savedMode = PeekByte(kBiosDataSegment, kBdaVideoMode);
    SetBiosMode(kModeVga640x480);
    LoadDefaultPalette();
    GraphState fresh;
    fresh.started = true;
    fresh.savedMode = state.savedMode;
    fresh.driverPath = driverPath;
    state = fresh;
}

int GraphResult() {
    int result = state.result;
    state.result = kGraphOk;
    return result;
}

std::string GraphErrorText(int code) {
    switch (code) {
        case 0: return "No error";
        case -1: return "(BGI) graphics not installed";
        case -2: return "Graphics hardware not detected";
        case -3: return std::string("Device driver file not found (") + kDriverFileName + ")";
        case -4: return std::string("Invalid device driver file (") + kDriverFileName + ")";
        case -5: return "Not enough memory to load driver";
        case -6: return "Out of memory in scan fill";
        case -7: return "Out of memory in flood fill";
        case -8: return "Font file not found ()";
        case -9: return "Not enough memory to load font";
        case -10: return "Invalid graphics mode for selected driver";
        case -11: return "Graphics error";
        case -12: return "Graphics I/O error";
        case -13: return "Invalid font file ()";
        case -14: return "Invalid font number";
        case -18: return "Invalid version";
        default: return "Graphics error (" + std::to_string(code) + ")";
    }
}

void GraphRestoreTextMode() {
    if (state.savedMode < 0) return;
    SetBiosMode(static_cast<uint8_t>(state.savedMode));
    state.savedMode = -1;
}

void GraphShutDown() { state.started = false; }
bool GraphStarted() { return state.started; }
