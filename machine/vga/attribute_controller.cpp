// The attribute controller at 3C0h/3C1h: one port for index and data,
// told apart by a flip-flop that a read of input status 1 puts back to
// "index". The 16 palette registers map pixel values to DAC registers.

#include "machine/core/ports.h"
#include "machine/vga/vga_bios.h"
#include "machine/vga/vga_state.h"

static uint8_t ReadAttribute(uint16_t port) {
    VgaState& v = Vga();
    if (port == kAttributePort) return v.attributeIndex;
    uint8_t index = v.attributeIndex & kAttrIndexMask;
    return index < kAttributeCount ? v.attribute[index] : 0x00;
}

static void WriteAttribute(uint16_t, uint8_t value) {
    VgaState& v = Vga();
    if (!v.attributeExpectsData) {
        v.attributeIndex = value & (kAttrIndexMask | kAttrPaletteSource);
    } else {
        uint8_t index = v.attributeIndex & kAttrIndexMask;
        if (index < kAttributeCount) v.attribute[index] = value;
    }
    v.attributeExpectsData = !v.attributeExpectsData;
}

void InitAttributeController() {
    ClaimPorts(kAttributePort, kAttributeReadPort, ReadAttribute, nullptr);
    ClaimPorts(kAttributePort, kAttributePort, nullptr, WriteAttribute);
}

void VgaSetPaletteRegister(int index, uint8_t value) {
    Vga().attribute[index & (kAttrPaletteCount - 1)] = value & 0x3F;
}
uint8_t VgaPaletteRegister(int index) { return Vga().attribute[index & (kAttrPaletteCount - 1)]; }
void VgaSetOverscan(uint8_t value) { Vga().attribute[kAttrOverscan] = value; }
uint8_t VgaOverscan() { return Vga().attribute[kAttrOverscan]; }

void VgaSetBlink(bool blink) {
    uint8_t& modeControl = Vga().attribute[kAttrModeControl];
    modeControl = blink ? (modeControl | kModeBlink) : (modeControl & ~kModeBlink);
}
