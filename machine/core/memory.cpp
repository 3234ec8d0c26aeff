#include "machine/core/memory.h"

#include "machine/core/machine_state.h"

static constexpr uint32_t kPageShift = 12;
static constexpr uint32_t kBiosDataEnd = 0x500;

static uint32_t Wrap(uint32_t address) { return address % kAddressSpace; }

static uint32_t PageCost(uint32_t address) {
    // The BIOS data area shares page 0 with the vector table, but a
    // program reading it pays what a device register read costs.
    if (address >= 0x400 && address < kBiosDataEnd) return Costs().deviceMemoryByteNs;
    return CurrentMachine().pages[address >> kPageShift].costNs;
}

uint8_t RawReadByte(uint32_t address) {
    address = Wrap(address);
    const MemoryPage& page = CurrentMachine().pages[address >> kPageShift];
    if (page.direct) return page.direct[address & 0xFFF];
    return page.window->read(address);
}

void RawWriteByte(uint32_t address, uint8_t value) {
    address = Wrap(address);
    const MemoryPage& page = CurrentMachine().pages[address >> kPageShift];
    if (page.direct)
        page.direct[address & 0xFFF] = value;
    else
        page.window->write(address, value);
}

static uint8_t ReadCharged(uint32_t address) {
    SafePoint();
    uint8_t value = RawReadByte(address);
    ChargeNs(PageCost(Wrap(address)));
    return value;
}

static void WriteCharged(uint32_t address, uint8_t value) {
    SafePoint();
    RawWriteByte(address, value);
    ChargeNs(PageCost(Wrap(address)));
}

uint8_t PeekByte(uint16_t segment, uint16_t offset) {
    return ReadCharged(LinearAddress(segment, offset));
}

// A word is one access: no interrupt comes between its two bytes.
uint16_t PeekWord(uint16_t segment, uint16_t offset) {
    SafePoint();
    uint32_t low = LinearAddress(segment, offset);
    uint32_t high = LinearAddress(segment, static_cast<uint16_t>(offset + 1));
    uint16_t value = static_cast<uint16_t>(RawReadByte(low) | (RawReadByte(high) << 8));
    ChargeNs(PageCost(Wrap(low)) + PageCost(Wrap(high)));
    return value;
}

void PokeByte(uint16_t segment, uint16_t offset, uint8_t value) {
    WriteCharged(LinearAddress(segment, offset), value);
}

void PokeWord(uint16_t segment, uint16_t offset, uint16_t value) {
    SafePoint();
    uint32_t low = LinearAddress(segment, offset);
    uint32_t high = LinearAddress(segment, static_cast<uint16_t>(offset + 1));
    RawWriteByte(low, value & 0xFF);
    RawWriteByte(high, value >> 8);
    ChargeNs(PageCost(Wrap(low)) + PageCost(Wrap(high)));
}

// Offsets wrap within the segment, as a 16-bit string move does.
void CopyToMemory(uint16_t segment, uint16_t offset, const void* source, size_t count) {
    const uint8_t* bytes = static_cast<const uint8_t*>(source);
    for (size_t i = 0; i < count; ++i)
        WriteCharged(LinearAddress(segment, static_cast<uint16_t>(offset + i)), bytes[i]);
}

void CopyFromMemory(void* target, uint16_t segment, uint16_t offset, size_t count) {
    uint8_t* bytes = static_cast<uint8_t*>(target);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = ReadCharged(LinearAddress(segment, static_cast<uint16_t>(offset + i)));
}

void FillMemory(uint16_t segment, uint16_t offset, uint8_t value, size_t count) {
    for (size_t i = 0; i < count; ++i)
        WriteCharged(LinearAddress(segment, static_cast<uint16_t>(offset + i)), value);
}

void MapMemoryWindow(uint32_t first, uint32_t last, const MemoryWindow* window) {
    Machine& m = CurrentMachine();
    for (uint32_t page = first >> kPageShift; page <= (last >> kPageShift); ++page) {
        m.pages[page].direct = nullptr;
        m.pages[page].window = window;
        m.pages[page].costNs = Costs().deviceMemoryByteNs;
    }
}

void UnmapMemoryWindow(uint32_t first, uint32_t last) {
    Machine& m = CurrentMachine();
    for (uint32_t page = first >> kPageShift; page <= (last >> kPageShift); ++page) {
        m.pages[page].direct = m.ram.data() + (page << kPageShift);
        m.pages[page].window = nullptr;
        m.pages[page].costNs = Costs().plainMemoryByteNs;
    }
}

void InitMemory(Machine& m) {
    m.ram.assign(kAddressSpace, 0);
    UnmapMemoryWindow(0, kAddressSpace - 1);
}
