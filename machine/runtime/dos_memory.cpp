/*
 * Hands out paragraph segments upward from kFirstFreeSegment. Single blocks are never freed; only
 * everything above a mark from DosMemoryMark is given back by ReleaseDosMemory.
 */
#include "machine/runtime/dos_memory.h"

#include "machine/runtime/stop.h"

namespace {
// Above DOS and the program's own image, below the video windows.
constexpr uint32_t kFirstFreeSegment = 0x2000;
constexpr uint32_t kEndSegment = 0x9FFF;
constexpr int kNotEnoughMemory = 8;
uint32_t nextSegment = kFirstFreeSegment;
}  // namespace

uint16_t AllocateDosParagraphs(uint16_t count) {
    // For example, nextSegment 0x9FF0 and count 0x20 reach 0xA010, past 0x9FFF, which stops with
    // error 8.
    if (nextSegment + count > kEndSegment) RunErrorStop(kNotEnoughMemory);
    uint16_t segment = static_cast<uint16_t>(nextSegment);
    nextSegment += count;
    return segment;
}

void ResetDosMemory() { nextSegment = kFirstFreeSegment; }

uint16_t DosMemoryMark() { return static_cast<uint16_t>(nextSegment); }
void ReleaseDosMemory(uint16_t mark) { nextSegment = mark; }
