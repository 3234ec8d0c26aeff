// The graphics controller at 3CEh/3CFh. Its registers steer the write
// pipeline and the reads in video_memory.cpp; here they are only stored.

#include "machine/core/ports.h"
#include "machine/vga/vga_state.h"

static uint8_t ReadGraphics(uint16_t port) {
    VgaState& v = Vga();
    if (port == kGraphicsIndexPort) return v.graphicsIndex;
    return v.graphicsIndex < kGraphicsCount ? v.graphics[v.graphicsIndex] : 0xFF;
}

static void WriteGraphics(uint16_t port, uint8_t value) {
    VgaState& v = Vga();
    if (port == kGraphicsIndexPort)
        v.graphicsIndex = value & 0x0F;
    else if (v.graphicsIndex < kGraphicsCount)
        v.graphics[v.graphicsIndex] = value;
}

void InitGraphicsController() { ClaimPorts(kGraphicsIndexPort, kGraphicsDataPort, ReadGraphics, WriteGraphics); }
