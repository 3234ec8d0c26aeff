/*
 * Reads and writes the BIOS data area at segment 0040h; a word is two byte accesses with the low
 * byte first. InstallBios empties the keyboard buffer, then installs the timer, keyboard, video
 * and mouse handlers.
 */
#include "machine/bios/bios.h"

#include "machine/bios/bios_data.h"
#include "machine/core/memory.h"

static uint32_t BdaAddress(uint16_t offset) { return LinearAddress(kBiosDataSegment, offset); }

uint8_t BdaByte(uint16_t offset) { return RawReadByte(BdaAddress(offset)); }
uint16_t BdaWord(uint16_t offset) { return static_cast<uint16_t>(BdaByte(offset) | (BdaByte(offset + 1) << 8)); }
void SetBdaByte(uint16_t offset, uint8_t value) { RawWriteByte(BdaAddress(offset), value); }
void SetBdaWord(uint16_t offset, uint16_t value) {
    SetBdaByte(offset, value & 0xFF);
    SetBdaByte(offset + 1, value >> 8);
}

void InstallBios() {
    // Head equal to tail means an empty buffer, so both start at the buffer's first slot.
    SetBdaWord(kBdaKeyboardHead, kBdaKeyboardBuffer);
    SetBdaWord(kBdaKeyboardTail, kBdaKeyboardBuffer);
    InstallTimerBios();
    InstallKeyboardBios();
    InstallVideoBios();
    InstallMouseDriver();
}
