/*
 * Holds a read and a write handler for each of the 65536 ports of the current machine, and points
 * two globals at those tables so the inline accessors reach a handler with one indexed call.
 * InitPorts must run before any claim or access. ClaimPorts records each range, so a later
 * InitPorts on tables taken over from another machine resets just those ports.
 */
#include "machine/core/ports.h"

#include "machine/core/machine_state.h"

PortReadFn* portReadTable = nullptr;
PortWriteFn* portWriteTable = nullptr;

static uint8_t UnclaimedRead(uint16_t) { return 0xFF; }
static void UnclaimedWrite(uint16_t, uint8_t) {}

void ClaimPorts(uint16_t first, uint16_t last, PortReadFn read, PortWriteFn write) {
    Machine& m = CurrentMachine();
    m.claimedPorts.emplace_back(first, last);
    // A 32-bit counter lets a range that ends at FFFFh finish; a 16-bit one would wrap to 0 and
    // never pass last.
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
    portReadTable = m.portRead.data();
    portWriteTable = m.portWrite.data();
}

void ForgetPorts() {
    portReadTable = nullptr;
    portWriteTable = nullptr;
}

void NoteDisplayPortWrite() { ++CurrentMachine().displayChanges; }

// A word access is one bus cycle pair with no interrupt between.
uint16_t PortInWord(uint16_t port) {
    SafePoint();
    uint16_t next = static_cast<uint16_t>(port + 1);
    // Port + 1 wraps in 16 bits, so a word read at FFFFh takes its high byte from port 0.
    uint16_t value = static_cast<uint16_t>(portReadTable[port](port) | (portReadTable[next](next) << 8));
    ChargeNs(2 * Costs().portAccessNs);
    return value;
}

void PortOutWord(uint16_t port, uint16_t value) {
    SafePoint();
    uint16_t next = static_cast<uint16_t>(port + 1);
    if (IsDisplayPort(port)) NoteDisplayPortWrite();
    portWriteTable[port](port, value & 0xFF);
    portWriteTable[next](next, value >> 8);
    ChargeNs(2 * Costs().portAccessNs);
}
