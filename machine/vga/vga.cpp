#include "machine/vga/vga.h"

#include "machine/core/machine_state.h"
#include "machine/vga/vga_state.h"

// Placeholder until the adapter model lands.
static VgaState& Vga() { return *CurrentMachine().devices.vga; }

void InitVga(AdapterKind kind) {
    CurrentMachine().devices.vga = std::make_unique<VgaState>();
    Vga().kind = kind;
}
AdapterKind VgaAdapterKind() { return Vga().kind; }
bool VgaSetMode(uint8_t mode, bool) {
    Vga().mode = mode;
    return true;
}
uint8_t VgaMode() { return Vga().mode; }
void VgaLoadFont(const uint8_t*, int, int, int) {}
FrameSize VgaFrameSize() { return {720, 400}; }
void VgaRenderFrame(uint32_t*, uint64_t) {}
uint32_t VgaRefreshMilliHz() { return 70000; }
bool VgaInVerticalRetrace(uint64_t) { return false; }
uint64_t VgaNextRetraceStartNs(uint64_t t) { return t + 1; }
bool VgaIsTextMode() { return true; }
#include "machine/bios/bios.h"
void InstallVideoBios() {}
