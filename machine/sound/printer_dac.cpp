// An 8-bit DAC on each printer port's data register: every byte written is
// one sample, and the register reads back what was last written to it.
#include "machine/sound/sound_state.h"

static int PrinterIndex(uint16_t port) { return port == kPrinterDataPort1 ? 0 : 1; }

static void WritePrinterData(uint16_t port, uint8_t value) {
    int index = PrinterIndex(port);
    Sound().printerData[index] = value;
    EmitSample(index == 0 ? SoundSource::PrinterPort1 : SoundSource::PrinterPort2, value);
}

static uint8_t ReadPrinterData(uint16_t port) { return Sound().printerData[PrinterIndex(port)]; }

void InitPrinterDacs() {
    ClaimPorts(kPrinterDataPort1, kPrinterDataPort1, ReadPrinterData, WritePrinterData);
    ClaimPorts(kPrinterDataPort2, kPrinterDataPort2, ReadPrinterData, WritePrinterData);
}
