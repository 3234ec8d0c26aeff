/*
 * Sends a program's text to the writer its console library installed, or to the BIOS teletype one
 * character at a time when none is installed. The writer lives in state registered per program.
 */
#include "machine/runtime/standard_output.h"

#include <cstdint>

#include "machine/bios/bios.h"
#include "machine/core/interrupts.h"
#include "machine/runtime/program_state.h"
#include "machine/runtime/stop.h"

namespace {
// Whose the output is: each program's own, as its console library set it.
struct StandardOutputState {
    StandardOutputFn write = nullptr;
};
StandardOutputState output;
[[maybe_unused]] const bool outputKept = RegisterProgramState(output);
}  // namespace

void SetStandardOutput(StandardOutputFn write) { output.write = write; }

void WriteStandardOutput(const std::string& text) {
    if (output.write) {
        output.write(text);
        return;
    }
    // Only this teletype path records the text for the lines reported after a failing stop.
    NoteConsoleOutput(text);
    TeletypeWrite(text);
}

void TeletypeWrite(const std::string& text) {
    for (char c : text) {
        Registers regs;
        regs.ax = ServiceAx(kVideoTeletype, static_cast<uint8_t>(c));
        // BH is display page 0 and BL is attribute 7 for the teletype service.
        regs.bx = 0x0007;
        Intr(kVideoService, regs);
    }
}
