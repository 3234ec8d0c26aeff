// Starting and stopping the library, result codes and their texts.
#include "machine/bios/bios.h"
#include "machine/bios/bios_data.h"
#include "machine/machine.h"
#include "machine/pc_numbers.h"
#include "machine/runtime/dos_memory.h"
#include "machine/runtime/program_state.h"
#include "platform/graph/graph_state.h"

static GraphState state;
[[maybe_unused]] static const bool stateKept = RegisterProgramState(state);
GraphState& Graph() { return state; }

namespace {

// BIOS mode 12h is the 640x480, 16-colour mode.
constexpr uint8_t kModeVga640x480 = 0x12;
constexpr const char* kDriverFileName = "EGAVGA.BGI";

// The library's own default palette: colour i on the EGA's colour i.
constexpr uint8_t kDefaultPalette[17] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38,
                                         0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x00};

bool VgaPresent() {
    Registers regs;
    // AL coming back as 1Ah, the function's own number, means the BIOS supports the display
    // combination call, taken as a VGA being present.
    regs.ax = ServiceAx(kVideoDisplayCombination);
    Intr(kVideoService, regs);
    return regs.al() == 0x1A;
}

void SetBiosMode(uint8_t mode) {
    Registers regs;
    regs.ax = ServiceAx(kVideoSetMode, mode);
    Intr(kVideoService, regs);
}

// The table goes to the BIOS by segment and offset, from the library's own
// block of conventional memory.
void LoadDefaultPalette() {
    // The two paragraphs (32 bytes, room for the 17-byte table) are taken on the first load only;
    // GraphStart carries tableSegment into the fresh state so later starts reuse them.
    if (state.tableSegment == 0) state.tableSegment = AllocateDosParagraphs(2);
    CopyToMemory(state.tableSegment, 0, kDefaultPalette, sizeof kDefaultPalette);
    Registers regs;
    // Subfunction 2 loads all sixteen palette registers and the overscan register from the 17
    // bytes at ES:DX.
    regs.ax = ServiceAx(kVideoPalette, 0x02);
    regs.es = state.tableSegment;
    regs.dx = 0;
    Intr(kVideoService, regs);
}

}  // namespace

void GraphStart(int driver, int mode, const std::string& driverPath) {
    state.driverPath = driverPath;
    // A wrong driver number or no VGA gives -2 and leaves the mode, the palette and the started
    // flag untouched.
    if (driver != kVgaDriver || !VgaPresent()) {
        state.result = kGraphNotDetected;
        return;
    }
    if (mode != kVgaHighMode) {  // the driver's lower modes are not needed by the issue
        state.result = kGraphInvalidMode;
        return;
    }
    // The mode is saved only while none is saved, so a second start keeps the mode from before the
    // first instead of saving mode 12h.
    if (state.savedMode < 0) state.savedMode = PeekByte(kBiosDataSegment, kBdaVideoMode);
    SetBiosMode(kModeVga640x480);
    LoadDefaultPalette();
    // Everything else returns to its default (colour 15, copy writes, solid fill, text size 1,
    // result 0); only these four fields carry over.
    GraphState fresh;
    fresh.started = true;
    fresh.savedMode = state.savedMode;
    fresh.driverPath = driverPath;
    fresh.tableSegment = state.tableSegment;
    state = fresh;
}

int GraphResult() {
    // Reading clears the code, so a second call after a failed start gives 0.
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
        // Codes not listed, such as -15, give their number in parentheses.
        default: return "Graphics error (" + std::to_string(code) + ")";
    }
}

void GraphRestoreTextMode() {
    // Without a saved mode nothing happens; once restored the saved mode is forgotten, so the next
    // start saves again.
    if (state.savedMode < 0) return;
    SetBiosMode(static_cast<uint8_t>(state.savedMode));
    state.savedMode = -1;
}

// Only clears the flag; the screen mode and the palette table's memory stay as they are.
void GraphShutDown() { state.started = false; }
bool GraphStarted() { return state.started; }
