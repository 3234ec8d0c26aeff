#pragma once
// The program's heap: an arena of set capacity (what DOS left free), with
// allocate and free by size, mark and release, and the largest free block.
// A request the arena cannot meet is a heap-overflow stop (error 203).

#include <cstddef>
#include <cstdint>

#include "common/source_place.h"

void InitHeap(size_t capacityBytes);
void* HeapAllocate(size_t size, SourcePlace where = SourcePlace::current());
void HeapFree(void* block, size_t size);

struct HeapMark {
    size_t top;
};
HeapMark MarkHeap();
// Frees everything allocated since the mark at once.
void ReleaseHeap(HeapMark mark);

size_t HeapLargestFreeBlock();
size_t HeapFreeTotal();
size_t HeapCapacity();
