// The DAC at 3C6h-3C9h: 256 colour registers of three 6-bit components.
// A triple written through 3C9h takes effect when its blue arrives; the
// index then moves on by itself, for reading and writing alike.

#include "machine/core/ports.h"
#include "machine/vga/vga_bios.h"
#include "machine/vga/vga_state.h"

static constexpr uint8_t kDacStateReading = 0x03;

static uint8_t ReadDacData(DacState& dac) {
    uint8_t value = dac.rgb[dac.readIndex][dac.component];
    // Reads walk red, green, blue of the entry at readIndex; after blue the read index moves to
    // the next entry.
    if (++dac.component == 3) {
        dac.component = 0;
        ++dac.readIndex;
    }
    return value;
}

static void WriteDacData(DacState& dac, uint8_t value) {
    // Each component keeps six bits, so 0xFF stores 0x3F.
    dac.pending[dac.component] = value & 0x3F;
    if (++dac.component < 3) return;
    dac.component = 0;
    // The triple waits in pending until blue arrives, so rgb never holds a half-written colour.
    for (int c = 0; c < 3; ++c) dac.rgb[dac.writeIndex][c] = dac.pending[c];
    ++dac.writeIndex;
}

static uint8_t ReadDac(uint16_t port) {
    DacState& dac = Vga().dac;
    switch (port) {
        case kDacPelMaskPort: return dac.pelMask;
        // Reports the direction last chosen, not the index: kDacStateReading after a read index, 0
        // after a write index.
        case kDacReadIndexPort: return dac.readMode ? kDacStateReading : 0x00;
        case kDacWriteIndexPort: return dac.writeIndex;
        default: return ReadDacData(dac);
    }
}

static void WriteDac(uint16_t port, uint8_t value) {
    DacState& dac = Vga().dac;
    switch (port) {
        case kDacPelMaskPort: dac.pelMask = value; break;
        case kDacReadIndexPort:
            dac.readIndex = value;
            // Setting either index restarts at red and drops any partial triple; readMode only
            // changes what the read-index port reports.
            dac.component = 0;
            dac.readMode = true;
            break;
        case kDacWriteIndexPort:
            dac.writeIndex = value;
            dac.component = 0;
            dac.readMode = false;
            break;
        default: WriteDacData(dac, value); break;
    }
}

void InitDac() { ClaimPorts(kDacPelMaskPort, kDacDataPort, ReadDac, WriteDac); }

void VgaSetDacEntry(int index, uint8_t red, uint8_t green, uint8_t blue) {
    // Writes an entry directly, masking the index to 0-255 and components to six bits, without
    // moving either index.
    uint8_t* rgb = Vga().dac.rgb[index & 0xFF];
    rgb[0] = red & 0x3F;
    rgb[1] = green & 0x3F;
    rgb[2] = blue & 0x3F;
}

void VgaDacEntry(int index, uint8_t* red, uint8_t* green, uint8_t* blue) {
    const uint8_t* rgb = Vga().dac.rgb[index & 0xFF];
    *red = rgb[0];
    *green = rgb[1];
    *blue = rgb[2];
}
