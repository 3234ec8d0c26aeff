// What the adapter says about itself: the alternate-select functions (12h,
// subfunction in BL: EGA information, cursor emulation, screen refresh)
// and the display combination (1Ah). A VGA answers both; an EGA knows only
// the EGA information; a monochrome card answers neither.

#include "machine/bios/bios.h"
#include "machine/bios/bios_data.h"
#include "machine/bios/int10_video.h"
#include "machine/vga/vga.h"

static constexpr uint8_t kFunctionSupported = 0x12;  // AL after a 12h subfunction that exists
static constexpr uint8_t kCombinationSupported = 0x1A;
static constexpr uint8_t kVgaColourDisplay = 0x08;  // display combination code
static constexpr uint8_t kColourMonitor = 0x00;
static constexpr uint8_t kMemory256K = 0x03;
static constexpr uint8_t kSwitchesHighResColour = 0x09;
static constexpr uint8_t kEmulationOff = 0x01;

static bool IsVga() { return VgaAdapterKind() == AdapterKind::Vga; }

// BL = 10h: BH colour or mono, BL memory (3 = 256 KiB), CH feature bits, CL switches.
static void EgaInformation(Registers& regs) {
    if (VgaAdapterKind() == AdapterKind::Hercules) return;
    regs.setBh(kColourMonitor);
    regs.setBl(kMemory256K);
    regs.setCh(0x00);
    regs.setCl(kSwitchesHighResColour);
}

// BL = 34h: AL = 0 scales 8-line cursor shapes to the cell, AL = 1 takes them as given.
static void CursorEmulation(Registers& regs) {
    if (!IsVga() || regs.al() > 1) return;
    uint8_t control = BdaByte(kBdaVideoControl);
    SetBdaByte(kBdaVideoControl, regs.al() ? (control | kEmulationOff) : (control & ~kEmulationOff));
    regs.setAl(kFunctionSupported);
}

// BL = 36h: AL = 0 switches the screen refresh on, AL = 1 off (a black screen).
static void ScreenRefresh(Registers& regs) {
    if (!IsVga() || regs.al() > 1) return;
    VgaSetScreenOn(regs.al() == 0);
    regs.setAl(kFunctionSupported);
}

void AlternateSelect(Registers& regs) {
    static constexpr Subfunction kTable[] = {
        {0x10, EgaInformation},
        {0x34, CursorEmulation},
        {0x36, ScreenRefresh},
    };
    DispatchSubfunction(kTable, regs.bl(), regs);
}

// AL = 00h: AL = 1Ah when supported, BL the active display, BH the other (none).
static void GetCombination(Registers& regs) {
    regs.setAl(kCombinationSupported);
    regs.setBl(kVgaColourDisplay);
    regs.setBh(0x00);
}

static void SetCombination(Registers& regs) { regs.setAl(kCombinationSupported); }

void DisplayCombination(Registers& regs) {
    if (!IsVga()) return;
    static constexpr Subfunction kTable[] = {{0x00, GetCombination}, {0x01, SetCombination}};
    DispatchSubfunction(kTable, regs.al(), regs);
}
