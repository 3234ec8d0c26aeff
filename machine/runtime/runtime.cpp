#include "machine/runtime/runtime.h"

#include "machine/runtime/program_state.h"

// A machine just switched on: no program has run, nothing is open, and the
// heap is there for code that runs outside any program (tests).
void InitRuntime(const MachineSettings& settings) {
    ResetDrive(settings.drive, settings.userDrive);
    ResetProgramState();
    InitHeap(static_cast<size_t>(settings.heapKiB) * 1024);
    ResetDosMemory();
}
