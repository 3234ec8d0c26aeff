#include "machine/vga/vga.h"

#include <memory>

#include "machine/core/ports.h"
#include "machine/vga/vga_registers.h"
#include "machine/vga/vga_state.h"

// The miscellaneous output register picks the I/O range of the CRT
// controller; the feature and input status 0 ports only answer with
// quiet values, as nothing here reads them for a purpose.
static uint8_t ReadMiscPorts(uint16_t port) {
    switch (port) {
        case kMiscOutputReadPort: return Vga().misc;
        case kInputStatus0Port: return 0x00;
        case kFeatureReadPort: return 0x00;
        default: return 0xFF;
    }
}

static void WriteMiscOutput(uint16_t, uint8_t value) { Vga().misc = value; }

void InitVga(AdapterKind kind) {
    // Storage taken over from a machine replaced is made fresh in place.
    std::unique_ptr<VgaState>& state = CurrentMachine().devices.vga;
    if (state) {
        std::destroy_at(state.get());
        std::construct_at(state.get());
    } else {
        state = std::make_unique<VgaState>();
    }
    Vga().kind = kind;
    if (kind == AdapterKind::Hercules) {
        InitMonoCard();
        return;
    }
    ClaimPorts(kMiscOutputWritePort, kMiscOutputWritePort, ReadMiscPorts, WriteMiscOutput);
    ClaimPorts(kFeatureReadPort, kFeatureReadPort, ReadMiscPorts, nullptr);
    ClaimPorts(kMiscOutputReadPort, kMiscOutputReadPort, ReadMiscPorts, nullptr);
    InitSequencer();
    InitGraphicsController();
    InitAttributeController();
    if (kind == AdapterKind::Vga) InitDac();  // the EGA has no DAC
    InitCrtc();
    InitVideoMemory();
}

AdapterKind VgaAdapterKind() { return Vga().kind; }
uint8_t VgaMode() { return Vga().mode; }

bool VgaIsTextMode() {
    if (Vga().kind == AdapterKind::Hercules) return MonoIsTextMode();
    return (Vga().attribute[kAttrModeControl] & kModeGraphics) == 0;
}

FrameSize VgaFrameSize() {
    const DisplayTiming& t = Vga().timing;
    return {t.width, t.height};
}
