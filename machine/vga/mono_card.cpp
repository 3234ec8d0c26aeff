// The monochrome graphics card (Hercules-compatible): a 6845 CRT
// controller at 3B4h/3B5h, the mode control at 3B8h, the status at 3BAh
// and the configuration switch at 3BFh, 64 KiB of memory at B0000h (the
// upper half only when the configuration allows it). Text is mode 7's
// 80 x 25 cells of 9 x 14 pixels; graphics 720 x 348 pixels in four
// interleaved banks. The BIOS knows only the text mode.

#include <algorithm>

#include "machine/core/clock.h"
#include "machine/core/memory.h"
#include "machine/core/ports.h"
#include "machine/vga/vga.h"
#include "machine/vga/vga_bios.h"
#include "machine/vga/vga_state.h"

namespace {

constexpr uint32_t kWindowFirst = 0xB0000;
constexpr uint32_t kWindowLast = 0xBFFFF;
constexpr uint32_t kNoAdapterFirst = 0xA0000;
constexpr uint32_t kNoAdapterLast = 0xAFFFF;

// Both pictures run at 50 Hz on 370 lines; the 6845's values for them.
constexpr DisplayTiming kTextTiming{720, 350, 50000, 370, 350, 350, 16};
constexpr DisplayTiming kGraphicsTiming{720, 348, 50000, 370, 348, 348, 16};
constexpr uint8_t kTextCrtc[16] = {0x61, 0x50, 0x52, 0x0F, 0x19, 0x06, 0x19, 0x19,
                                   0x02, 0x0D, 0x0B, 0x0C, 0x00, 0x00, 0x00, 0x00};
constexpr uint8_t kTextModeControl = 0x29;  // text, 80 columns, display on, blink

bool GraphicsShown() {
    const MonoState& m = Vga().mono;
    return (m.modeControl & kMonoGraphics) && (m.configuration & kMonoAllowGraphics);
}

void FollowModeControl() { Vga().timing = GraphicsShown() ? kGraphicsTiming : kTextTiming; }

uint8_t ReadPort(uint16_t port) {
    VgaState& v = Vga();
    switch (port) {
        case kCrtcIndexMonoPort: return v.crtcIndex;
        case kCrtcDataMonoPort: return v.crtcIndex < kCrtcCount ? v.crtc[v.crtcIndex] : 0xFF;
        case kMonoStatusPort: {
            uint64_t now = MachineNowNs();
            uint8_t status = 0x70;
            if (InputStatus1(now) & kStatusDisplayDisabled) status |= kMonoStatusBlanking;
            if (!VgaInVerticalRetrace(now)) status |= kMonoStatusRetraceClear;
            return status;
        }
        default: return 0xFF;
    }
}

void WritePort(uint16_t port, uint8_t value) {
    VgaState& v = Vga();
    switch (port) {
        case kCrtcIndexMonoPort: v.crtcIndex = value & 0x1F; break;
        case kCrtcDataMonoPort:
            if (v.crtcIndex < kCrtcCount) v.crtc[v.crtcIndex] = value;
            break;
        case kMonoModeControlPort:
            v.mono.modeControl = value;
            FollowModeControl();
            break;
        case kMonoConfigurationPort:
            v.mono.configuration = value;
            FollowModeControl();
            break;
        default: break;
    }
}

bool MemoryOffset(uint32_t address, uint32_t* offset) {
    *offset = address - kWindowFirst;
    return *offset < kMonoPageBytes || (Vga().mono.configuration & kMonoAllowPageOne);
}

uint8_t ReadMemory(uint32_t address) {
    uint32_t offset;
    return MemoryOffset(address, &offset) ? Vga().planes[0][offset] : 0xFF;
}

void WriteMemory(uint32_t address, uint8_t value) {
    uint32_t offset;
    if (MemoryOffset(address, &offset)) Vga().planes[0][offset] = value;
}

// Without a colour adapter nothing answers at A0000h.
uint8_t ReadNothing(uint32_t) { return 0xFF; }
void WriteNothing(uint32_t, uint8_t) {}

const MemoryWindow kMonoWindow = {ReadMemory, WriteMemory};
const MemoryWindow kEmptyWindow = {ReadNothing, WriteNothing};

}  // namespace

void InitMonoCard() {
    ClaimPorts(kCrtcIndexMonoPort, kCrtcDataMonoPort, ReadPort, WritePort);
    ClaimPorts(kMonoModeControlPort, kMonoModeControlPort, nullptr, WritePort);
    ClaimPorts(kMonoStatusPort, kMonoStatusPort, ReadPort, nullptr);
    ClaimPorts(kMonoConfigurationPort, kMonoConfigurationPort, nullptr, WritePort);
    MapMemoryWindow(kWindowFirst, kWindowLast, &kMonoWindow);
    MapMemoryWindow(kNoAdapterFirst, kNoAdapterLast, &kEmptyWindow);
    Vga().mode = 0x07;
    FollowModeControl();
}

// What the BIOS writes for mode 7. The configuration switch is the card's
// own, unknown to the BIOS, and stays as it was.
bool MonoSetTextMode(bool clearMemory) {
    VgaState& v = Vga();
    std::fill(std::begin(v.crtc), std::end(v.crtc), 0);
    std::copy(std::begin(kTextCrtc), std::end(kTextCrtc), v.crtc);
    v.mono.modeControl = kTextModeControl;
    v.mode = 0x07;
    FollowModeControl();
    if (clearMemory) {
        for (uint32_t i = 0; i < kMonoPageBytes; i += 2) {
            v.planes[0][i] = ' ';
            v.planes[0][i + 1] = 0x07;
        }
    }
    return true;
}

bool MonoIsTextMode() { return !GraphicsShown(); }
