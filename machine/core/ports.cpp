#include "machine/core/ports.h"

#include "machine/core/machine_state.h"

static uint8_t UnclaimedRead(uint16_t) { return 0xFF; }
static void UnclaimedWrite(uint16_t, uint8_t) {}

void ClaimPorts(uint16_t first, uint16_t last, PortReadFn read, PortWriteFn write) {
    Machine& m = CurrentMachine();
    m.claimedPorts.emplace_back(first, last);
    for (uint32_t p = first; p <= last; ++p) {
        if (read) m.portRead[p] = read;
        if (write) m.portWrite[p] = write;
    }
}

// Tables taken over from a machine replaced hold nothing but its claims:
// only those go back to unclaimed.
void InitPorts(Machine& m) {
    constexpr size_t kPorts = 0x10000;
    if (m.portRead.size() != kPorts || m.portWrite.size() != kPorts) {
        m.portRead.assign(kPorts, UnclaimedRead);
        m.portWrite.assign(kPorts, UnclaimedWrite);
    } else {
        for (auto [first, last] : m.claimedPorts)
            for (uint32_t p = first; p <= last; ++p) {
                m.portRead[p] = UnclaimedRead;
                m.portWrite[p] = UnclaimedWrite;
            }
    }
    m.claimedPorts.clear();
}

uint8_t PortIn(uint16_t port) {
    SafePoint();
    uint8_t value = CurrentMachine().portRead[port](port);
    ChargeNs(Costs().portAccessNs);
    return value;
}

// The display adapters' registers lie at 3B0h-3DFh.
static void NoteDisplayPort(Machine& m, uint16_t port) {
    if (port >= 0x3B0 && port <= 0x3DF) ++m.displayChanges;
}

void PortOut(uint16_t port, uint8_t value) {
    SafePoint();
    NoteDisplayPort(CurrentMachine(), port);
    CurrentMachine().portWrite[port](port, value);
    ChargeNs(Costs().portAccessNs);
}

// A word access is one bus cycle pair with no interrupt between.
uint16_t PortInWord(uint16_t port) {
    SafePoint();
    Machine& m = CurrentMachine();
    uint16_t next = static_cast<uint16_t>(port + 1);
    uint16_t value = static_cast<uint16_t>(m.portRead[port](port) | (m.portRead[next](next) << 8));
    ChargeNs(2 * Costs().portAccessNs);
    return value;
}

void PortOutWord(uint16_t port, uint16_t value) {
    SafePoint();
    Machine& m = CurrentMachine();
    uint16_t next = static_cast<uint16_t>(port + 1);
    NoteDisplayPort(m, port);
    m.portWrite[port](port, value & 0xFF);
    m.portWrite[next](next, value >> 8);
    ChargeNs(2 * Costs().portAccessNs);
}
