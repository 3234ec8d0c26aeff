#pragma once
// Memory at segment:offset. The BIOS data area and the video windows are
// the machine's; plain memory lies everywhere else. Addresses wrap the way
// a real-mode address does above 1 MiB, so no access can leave the model.

#include <cstddef>
#include <cstdint>

uint8_t PeekByte(uint16_t segment, uint16_t offset);
uint16_t PeekWord(uint16_t segment, uint16_t offset);
void PokeByte(uint16_t segment, uint16_t offset, uint8_t value);
void PokeWord(uint16_t segment, uint16_t offset, uint16_t value);

// Block moves, charged per byte, with interrupts delivered at their own
// time in between (a long copy does not hold back the music).
void CopyToMemory(uint16_t segment, uint16_t offset, const void* source, size_t count);
void CopyFromMemory(void* target, uint16_t segment, uint16_t offset, size_t count);
void FillMemory(uint16_t segment, uint16_t offset, uint8_t value, size_t count);

constexpr uint32_t kAddressSpace = 0x110000;
// Where programs find the colour text screen and the graphics window.
constexpr uint16_t kColourTextSegment = 0xB800;
constexpr uint16_t kGraphicsSegment = 0xA000;  // 1 MiB plus the area reachable above it

// A device window, e.g. video memory at A0000h. Addresses are linear.
struct MemoryWindow {
    uint8_t (*read)(uint32_t address);
    void (*write)(uint32_t address, uint8_t value);
    // Optional: count bytes to consecutive addresses within one 4 KiB page,
    // the same as count calls of write.
    void (*writeBlock)(uint32_t address, const uint8_t* bytes, size_t count) = nullptr;
};
// first and last must lie on 4 KiB page bounds (last + 1 does).
void MapMemoryWindow(uint32_t first, uint32_t last, const MemoryWindow* window);
void UnmapMemoryWindow(uint32_t first, uint32_t last);

// Machine-side access without cost or safe point, for devices and the BIOS
// acting on their own memory (never for program code).
uint8_t RawReadByte(uint32_t address);
void RawWriteByte(uint32_t address, uint8_t value);
inline uint32_t LinearAddress(uint16_t segment, uint16_t offset) {
    return (static_cast<uint32_t>(segment) << 4) + offset;
}
