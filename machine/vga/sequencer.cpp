// The sequencer at 3C4h/3C5h: map mask, character map select, memory
// mode and the screen-off bit of the clocking mode.

#include "machine/core/ports.h"
#include "machine/vga/vga_bios.h"
#include "machine/vga/vga_state.h"

// The index port returns the index; the data port returns the selected register, or FFh past
// kSequencerCount.
static uint8_t ReadSequencer(uint16_t port) {
    VgaState& v = Vga();
    if (port == kSequencerIndexPort) return v.sequencerIndex;
    return v.sequencerIndex < kSequencerCount ? v.sequencer[v.sequencerIndex] : 0xFF;
}

static void WriteSequencer(uint16_t port, uint8_t value) {
    VgaState& v = Vga();
    // The index keeps three bits; data writes to an index at or past kSequencerCount are dropped.
    if (port == kSequencerIndexPort)
        v.sequencerIndex = value & 0x07;
    else if (v.sequencerIndex < kSequencerCount)
        v.sequencer[v.sequencerIndex] = value;
}

void InitSequencer() { ClaimPorts(kSequencerIndexPort, kSequencerDataPort, ReadSequencer, WriteSequencer); }

// Only the screen-off bit changes; ScreenBlanked and PictureBlanked read it.
void VgaSetScreenOn(bool on) {
    uint8_t& clocking = Vga().sequencer[kSeqClockingMode];
    clocking = on ? (clocking & ~kClockingScreenOff) : (clocking | kClockingScreenOff);
}

// Only the six bits LayoutOf reads for the two font blocks are kept.
void VgaSelectCharacterBlocks(uint8_t select) { Vga().sequencer[kSeqCharMapSelect] = select & 0x3F; }
