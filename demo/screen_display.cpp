// The display's timing and start address, through the adapter's ports.
#include "demo/screen.h"
#include "machine/bios/bios_data.h"
#include "machine/machine.h"

namespace {
constexpr uint16_t kInputStatus1 = 0x3DA;
constexpr uint8_t kVerticalRetraceBit = 0x08;
constexpr uint8_t kStartAddressHigh = 0x0C, kStartAddressLow = 0x0D;  // CRT controller indices
}  // namespace

// A retrace already under way does not count: the wait is for a fresh one.
void WaitRetrace() {
    while (PortIn(kInputStatus1) & kVerticalRetraceBit) {}
    while (!(PortIn(kInputStatus1) & kVerticalRetraceBit)) {}
}

// The BIOS names the CRT controller's port (colour or monochrome) and keeps
// the page start, which it would otherwise put back on its next page change.
void SetDisplayStart(uint16_t start) {
    const uint16_t indexPort = PeekWord(kBiosDataSegment, kBdaCrtcPort);
    const auto dataPort = static_cast<uint16_t>(indexPort + 1);
    PortOut(indexPort, kStartAddressHigh);
    PortOut(dataPort, static_cast<uint8_t>(start >> 8));
    PortOut(indexPort, kStartAddressLow);
    PortOut(dataPort, static_cast<uint8_t>(start & 0xFF));
    PokeWord(kBiosDataSegment, kBdaPageStart, start);
}
