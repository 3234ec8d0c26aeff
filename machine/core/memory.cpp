#include "machine/core/memory.h"

#include <algorithm>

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
    if (page.direct) {
        page.direct[address & 0xFFF] = value;
    } else {
        ++CurrentMachine().displayChanges;  // the only windows are the adapter's
        page.window->write(address, value);
    }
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

uint8_t PeekByte(uint16_t segment, uint16_t offset) { return ReadCharged(LinearAddress(segment, offset)); }

// A word is one access: no interrupt comes between its two bytes.
uint16_t PeekWord(uint16_t segment, uint16_t offset) {
    SafePoint();
    uint32_t low = LinearAddress(segment, offset);
    uint32_t high = LinearAddress(segment, static_cast<uint16_t>(offset + 1));
    uint16_t value = static_cast<uint16_t>(RawReadByte(low) | (RawReadByte(high) << 8));
    ChargeNs(PageCost(Wrap(low)) + PageCost(Wrap(high)));
    return value;
}

void PokeByte(uint16_t segment, uint16_t offset, uint8_t value) { WriteCharged(LinearAddress(segment, offset), value); }

void PokeWord(uint16_t segment, uint16_t offset, uint16_t value) {
    SafePoint();
    uint32_t low = LinearAddress(segment, offset);
    uint32_t high = LinearAddress(segment, static_cast<uint16_t>(offset + 1));
    RawWriteByte(low, value & 0xFF);
    RawWriteByte(high, value >> 8);
    ChargeNs(PageCost(Wrap(low)) + PageCost(Wrap(high)));
}

// How many bytes of a block move can go before the next event falls due,
// without leaving the page or wrapping the offset. Interrupts are then
// delivered between bytes exactly as if each byte were its own call.
static size_t BytesBeforeNextEvent(uint32_t address, uint16_t offset, size_t remaining) {
    uint64_t cost = PageCost(address);
    size_t fit = remaining;
    if (cost > 0 && clockState->nextDueNs > clockState->nowNs) {
        uint64_t untilDue = (clockState->nextDueNs - clockState->nowNs + cost - 1) / cost;
        if (untilDue < fit) fit = static_cast<size_t>(untilDue);
    } else if (cost > 0) {
        fit = 1;
    }
    size_t toPageEnd = 0x1000 - (address & 0xFFF);
    size_t toOffsetWrap = 0x10000 - offset;
    // The BIOS data area costs differently from the rest of its page.
    if (address < 0x500) toPageEnd = std::min<size_t>(toPageEnd, address < 0x400 ? 0x400 - address : 0x500 - address);
    return std::max<size_t>(1, std::min({fit, toPageEnd, toOffsetWrap}));
}

// Moves the block in runs that end where an event falls due; each run is
// handed to move(address, index of its first byte, length).
template <typename RunFn>
static void BlockMove(uint16_t segment, uint16_t offset, size_t count, RunFn move) {
    size_t done = 0;
    while (done < count) {
        SafePoint();
        uint16_t at = static_cast<uint16_t>(offset + done);
        uint32_t address = Wrap(LinearAddress(segment, at));
        size_t n = BytesBeforeNextEvent(address, at, count - done);
        uint64_t cost = PageCost(address);
        move(address, done, n);
        ChargeNs(n * cost);
        done += n;
    }
}

// Offsets wrap within the segment, as a 16-bit string move does.
void CopyToMemory(uint16_t segment, uint16_t offset, const void* source, size_t count) {
    const uint8_t* bytes = static_cast<const uint8_t*>(source);
    BlockMove(segment, offset, count, [bytes](uint32_t address, size_t first, size_t n) {
        const MemoryPage& page = CurrentMachine().pages[address >> kPageShift];
        if (page.window && page.window->writeBlock) {
            ++CurrentMachine().displayChanges;
            page.window->writeBlock(address, bytes + first, n);
            return;
        }
        for (size_t k = 0; k < n; ++k) RawWriteByte(address + static_cast<uint32_t>(k), bytes[first + k]);
    });
}

void CopyFromMemory(void* target, uint16_t segment, uint16_t offset, size_t count) {
    uint8_t* bytes = static_cast<uint8_t*>(target);
    BlockMove(segment, offset, count, [bytes](uint32_t address, size_t first, size_t n) {
        for (size_t k = 0; k < n; ++k) bytes[first + k] = RawReadByte(address + static_cast<uint32_t>(k));
    });
}

void FillMemory(uint16_t segment, uint16_t offset, uint8_t value, size_t count) {
    BlockMove(segment, offset, count, [value](uint32_t address, size_t, size_t n) {
        for (size_t k = 0; k < n; ++k) RawWriteByte(address + static_cast<uint32_t>(k), value);
    });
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
