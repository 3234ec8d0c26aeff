// The CPU's view of the four planes through the windows at A0000h-BFFFFh.
//
// The graphics controller's memory map decides which part of the range
// the adapter answers; the rest floats (reads FFh, writes vanish), as on
// the bus. Inside it the sequencer's memory mode picks the addressing:
// chain-4 (mode 13h: byte n in plane n & 3 at n >> 2), odd/even (text:
// even bytes in planes 0/2, odd bytes in planes 1/3, at n >> 1) or planar
// (every plane at n). Every read loads the four latches; writes run the
// graphics controller's pipeline: rotate, set/reset, logical function
// with the latches, bit mask, then the sequencer's map mask.

#include <cstring>

#include "machine/core/memory.h"
#include "machine/vga/vga_state.h"

static constexpr uint32_t kWindowFirst = 0xA0000;
static constexpr uint32_t kWindowLast = 0xBFFFF;

struct PlaneAddress {
    bool inWindow;   // false: the address floats, nothing answers
    uint8_t planes;  // the planes this byte lives in, before the map mask
    uint8_t readPlane;
    uint32_t offset;
};

// Everything by value: this runs for every byte a program moves.
constexpr uint32_t kOutsideWindow = UINT32_MAX;

static uint32_t WindowOffset(const VgaState& v, uint32_t address) {
    auto map = static_cast<MemoryMap>((v.graphics[kGcMisc] >> 2) & 0x03);
    static constexpr uint32_t kBase[] = {0xA0000, 0xA0000, 0xB0000, 0xB8000};
    static constexpr uint32_t kSize[] = {0x20000, 0x10000, 0x8000, 0x8000};
    uint32_t base = kBase[static_cast<int>(map)];
    if (address < base || address - base >= kSize[static_cast<int>(map)]) return kOutsideWindow;
    return address - base;
}

static PlaneAddress LocateOffset(const VgaState& v, uint32_t n) {
    uint8_t memoryMode = v.sequencer[kSeqMemoryMode];
    uint8_t readMap = v.graphics[kGcReadMapSelect] & 0x03;
    if (memoryMode & kMemoryChain4)
        return {true, static_cast<uint8_t>(1u << (n & 3)), static_cast<uint8_t>(n & 3), (n >> 2) & 0xFFFF};
    if ((memoryMode & kMemoryOddEvenOff) == 0) {
        uint8_t odd = n & 1;
        return {true, static_cast<uint8_t>(0x05u << odd), static_cast<uint8_t>((readMap & 2) | odd), (n >> 1) & 0xFFFF};
    }
    return {true, 0x0F, readMap, n & 0xFFFF};
}

static PlaneAddress Locate(const VgaState& v, uint32_t address) {
    uint32_t n = WindowOffset(v, address);
    if (n == kOutsideWindow) return {false, 0, 0, 0};
    return LocateOffset(v, n);
}

// Read mode 1: a bit is set where the pixel's colour matches the colour
// compare register in the planes that the don't-care register keeps.
static uint8_t CompareColours(const VgaState& v) {
    uint8_t care = v.graphics[kGcColourDontCare];
    uint8_t colour = v.graphics[kGcColourCompare];
    uint8_t differ = 0;
    for (int p = 0; p < kPlaneCount; ++p) {
        if (!((care >> p) & 1)) continue;
        uint8_t want = ((colour >> p) & 1) ? 0xFF : 0x00;
        differ |= v.latch[p] ^ want;
    }
    return static_cast<uint8_t>(~differ);
}

uint8_t ReadVideoByte(uint32_t address) {
    VgaState& v = Vga();
    PlaneAddress at = Locate(v, address);
    if (!at.inWindow) return 0xFF;
    for (int p = 0; p < kPlaneCount; ++p) v.latch[p] = v.planes[p][at.offset];
    if (v.graphics[kGcMode] & kGcModeReadCompare) return CompareColours(v);
    return v.latch[at.readPlane];
}

static uint8_t Rotate(uint8_t value, int count) {
    return static_cast<uint8_t>((value >> count) | (value << ((8 - count) & 7)));
}

static uint8_t Combine(uint8_t data, uint8_t latch, LogicalFunction function) {
    switch (function) {
        case LogicalFunction::And: return data & latch;
        case LogicalFunction::Or: return data | latch;
        case LogicalFunction::Xor: return data ^ latch;
        default: return data;
    }
}

static uint8_t Fill(uint8_t bits, int plane) { return ((bits >> plane) & 1) ? 0xFF : 0x00; }

// The byte that reaches plane p, before the map mask.
static uint8_t PipelineByte(const VgaState& v, int p, uint8_t value) {
    uint8_t rotate = v.graphics[kGcDataRotate];
    auto function = static_cast<LogicalFunction>((rotate >> 3) & 0x03);
    uint8_t rotated = Rotate(value, rotate & 0x07);
    uint8_t setReset = v.graphics[kGcSetReset];
    uint8_t mask = v.graphics[kGcBitMask];
    uint8_t data;
    switch (v.graphics[kGcMode] & 0x03) {
        case 0: data = ((v.graphics[kGcEnableSetReset] >> p) & 1) ? Fill(setReset, p) : rotated; break;
        case 1: return v.latch[p];
        case 2: data = Fill(value, p); break;
        default:
            mask &= rotated;
            data = Fill(setReset, p);
            break;
    }
    data = Combine(data, v.latch[p], function);
    return static_cast<uint8_t>((data & mask) | (v.latch[p] & ~mask));
}

static bool IsPlainWrite(const VgaState& v) {
    return (v.graphics[kGcMode] & 0x03) == 0 && (v.graphics[kGcEnableSetReset] & 0x0F) == 0 &&
           v.graphics[kGcDataRotate] == 0 && v.graphics[kGcBitMask] == 0xFF;
}

void WriteVideoByte(uint32_t address, uint8_t value) {
    VgaState& v = Vga();
    PlaneAddress at = Locate(v, address);
    if (!at.inWindow) return;
    uint8_t enabled = at.planes & v.sequencer[kSeqMapMask] & 0x0F;
    bool plain = IsPlainWrite(v);
    for (int p = 0; p < kPlaneCount; ++p) {
        if ((enabled >> p) & 1) v.planes[p][at.offset] = plain ? value : PipelineByte(v, p, value);
    }
}

// A picture or a text row copied at once: with plain writes each byte
// lands by its window offset alone, so a run that lies wholly inside the
// window needs no pipeline, and in the planar modes it lands side by side.
static void WriteVideoBlock(uint32_t address, const uint8_t* bytes, size_t count) {
    VgaState& v = Vga();
    uint32_t first = count > 0 ? WindowOffset(v, address) : kOutsideWindow;
    uint32_t last = count > 0 ? WindowOffset(v, address + static_cast<uint32_t>(count - 1)) : kOutsideWindow;
    if (first == kOutsideWindow || last == kOutsideWindow || !IsPlainWrite(v)) {
        for (size_t i = 0; i < count; ++i) WriteVideoByte(address + static_cast<uint32_t>(i), bytes[i]);
        return;
    }
    const uint8_t mapMask = v.sequencer[kSeqMapMask] & 0x0F;
    const PlaneAddress start = LocateOffset(v, first);
    const bool planar = start.planes == 0x0F;
    if (planar && (start.offset + count - 1) == LocateOffset(v, last).offset) {
        for (int p = 0; p < kPlaneCount; ++p)
            if ((mapMask >> p) & 1) std::memcpy(&v.planes[p][start.offset], bytes, count);
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        const PlaneAddress at = LocateOffset(v, first + static_cast<uint32_t>(i));
        const uint8_t enabled = at.planes & mapMask;
        for (int p = 0; p < kPlaneCount; ++p)
            if ((enabled >> p) & 1) v.planes[p][at.offset] = bytes[i];
    }
}

static const MemoryWindow kVideoWindow = {ReadVideoByte, WriteVideoByte, WriteVideoBlock};

void InitVideoMemory() { MapMemoryWindow(kWindowFirst, kWindowLast, &kVideoWindow); }
