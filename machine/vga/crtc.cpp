// The CRT controller at 3D4h/3D5h (3B4h/3B5h when the misc output register
// selects the mono range) and input status 1 at 3DAh/3BAh, whose read
// also puts the attribute controller's flip-flop back to "index".

#include "machine/core/clock.h"
#include "machine/core/ports.h"
#include "machine/vga/vga_bios.h"
#include "machine/vga/vga_state.h"

// Masking the low nibble maps 3D4h, 3D5h and 3DAh to 3D0h, while 3B4h and 3BAh give 3B0h.
static bool IsColourRange(uint16_t port) { return (port & 0xFFF0) == 0x3D0; }

// True only when the port's range matches the misc output colour-I/O bit: set selects 3Dxh, clear
// selects 3Bxh.
bool CrtcAnswersAt(uint16_t port) { return IsColourRange(port) == ((Vga().misc & kMiscColourIo) != 0); }

static uint8_t ReadCrtc(uint16_t port) {
    if (!CrtcAnswersAt(port)) return 0xFF;
    VgaState& v = Vga();
    if (port == kCrtcIndexColourPort || port == kCrtcIndexMonoPort) return v.crtcIndex;
    // An index at or past kCrtcCount has no stored register and reads 0xFF.
    return v.crtcIndex < kCrtcCount ? v.crtc[v.crtcIndex] : 0xFF;
}

static void WriteCrtc(uint16_t port, uint8_t value) {
    if (!CrtcAnswersAt(port)) return;
    VgaState& v = Vga();
    if (port == kCrtcIndexColourPort || port == kCrtcIndexMonoPort) {
        // Five bits are kept, so 0x25 selects 5; the result can still be past kCrtcCount, which
        // the data paths check.
        v.crtcIndex = value & 0x1F;
        return;
    }
    if (v.crtcIndex >= kCrtcCount) return;
    // The timing registers 0-7 stay as the BIOS set them while protected.
    bool isProtected = (v.crtc[kCrtcVerticalRetraceEnd] & kCrtcProtect) != 0;
    if (isProtected && v.crtcIndex <= 7) return;
    v.crtc[v.crtcIndex] = value;
}

static uint8_t ReadInputStatus1(uint16_t port) {
    if (!CrtcAnswersAt(port)) return 0xFF;
    // A read at the unselected range's status port returns 0xFF above and leaves the flip-flop
    // alone.
    Vga().attributeExpectsData = false;
    return InputStatus1(MachineNowNs());
}

void InitCrtc() {
    ClaimPorts(kCrtcIndexColourPort, kCrtcDataColourPort, ReadCrtc, WriteCrtc);
    ClaimPorts(kCrtcIndexMonoPort, kCrtcDataMonoPort, ReadCrtc, WriteCrtc);
    ClaimPorts(kInputStatus1ColourPort, kInputStatus1ColourPort, ReadInputStatus1, nullptr);
    ClaimPorts(kInputStatus1MonoPort, kInputStatus1MonoPort, ReadInputStatus1, nullptr);
}

void VgaSetCursorShape(uint8_t start, uint8_t end) {
    VgaState& v = Vga();
    v.crtc[kCrtcCursorStart] = start & 0x3F;
    // Only the low five bits change; bits 5-7 of the register keep their value.
    v.crtc[kCrtcCursorEnd] = (v.crtc[kCrtcCursorEnd] & 0xE0) | (end & 0x1F);
}

void VgaSetCursorAddress(uint16_t address) {
    VgaState& v = Vga();
    v.crtc[kCrtcCursorHigh] = address >> 8;
    v.crtc[kCrtcCursorLow] = address & 0xFF;
}

void VgaSetDisplayStart(uint16_t address) {
    VgaState& v = Vga();
    v.crtc[kCrtcStartHigh] = address >> 8;
    v.crtc[kCrtcStartLow] = address & 0xFF;
}

void VgaSetCharHeight(int scanLines) {
    uint8_t& maxScan = Vga().crtc[kCrtcMaxScanLine];
    // The register holds height minus one in bits 0-4, with bits 5-7 kept: 16 lines store 15, and
    // 14 store 13.
    maxScan = (maxScan & 0xE0) | ((scanLines - 1) & 0x1F);
}
