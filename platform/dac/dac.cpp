/*
 * Sets one DAC colour register by writing its index, then red, green and blue.
 */
#include "platform/dac/dac.h"

#include "machine/machine.h"

void SetDacEntry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
    PortOut(kDacWriteIndex, index);
    PortOut(kDacData, red);
    PortOut(kDacData, green);
    PortOut(kDacData, blue);
}
