#include "machine/core/ports.h"

#include "machine/core/machine_state.h"

static uint8_t UnclaimedRead(uint16_t) { return 0xFF; }
static void UnclaimedWrite(uint16_t, uint8_t) {}

void ClaimPorts(uint16_t first, uint16_t last, PortReadFn read, PortWriteFn write) {
    Machine& m = CurrentMachine();
    for (uint32_t p = first; p <= last; ++p) {
        if (read) m.portRead[p] = read;
        if (write) m.portWrite[p] = write;
    }
}

void InitPorts(Machine& m) {
    m.portRead.assign(0x10000, UnclaimedRead);
    m.portWrite.assign(0x10000, UnclaimedWrite);
}

uint8_t PortIn(uint16_t port) {
    SafePoint();
    uint8_t value = CurrentMachine().portRead[port](port);
    ChargeNs(Costs().portAccessNs);
    return value;
}

void PortOut(uint16_t port, uint8_t value) {
    SafePoint();
    CurrentMachine().portWrite[port](port, value);
    ChargeNs(Costs().portAccessNs);
}

uint16_t PortInWord(uint16_t port) {
    uint8_t low = PortIn(port);
    return static_cast<uint16_t>(low | (PortIn(static_cast<uint16_t>(port + 1)) << 8));
}

void PortOutWord(uint16_t port, uint16_t value) {
    PortOut(port, value & 0xFF);
    PortOut(static_cast<uint16_t>(port + 1), value >> 8);
}
