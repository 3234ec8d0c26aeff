#include "machine/runtime/heap.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "machine/runtime/program_state.h"
#include "machine/runtime/stop.h"

// In sanitizer builds the free parts of the arena are poisoned, so that a
// program writing past one of its blocks is caught although the arena is
// one host allocation.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KV8_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(KV8_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
#define KV8_HEAP_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define KV8_HEAP_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define KV8_HEAP_POISON(p, n) ((void)(p), (void)(n))
#define KV8_HEAP_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {
constexpr size_t kGranule = 8;  // blocks are kept in whole granules, as DOS-era heaps did
constexpr int kHeapOverflow = 203;

// Poisoned memory goes back to the host allocator unpoisoned.
struct ArenaRelease {
    size_t size = 0;
    void operator()(uint8_t* bytes) const {
        KV8_HEAP_UNPOISON(bytes, size);
        delete[] bytes;
    }
};

struct Arena {
    std::unique_ptr<uint8_t[], ArenaRelease> bytes;
    uint8_t* data() const { return bytes.get(); }
    size_t size() const { return bytes.get_deleter().size; }
};

struct Heap {
    Arena arena;
    size_t top = 0;                  // everything at and above is free
    std::map<size_t, size_t> holes;  // freed blocks below top: offset -> size
    size_t markFloor = 0;            // while a mark stands, nothing is placed below it
};
Heap heap;  // each program has an arena of its own
[[maybe_unused]] const bool heapKept = RegisterProgramState(heap);

size_t Rounded(size_t size) { return std::max(kGranule, (size + kGranule - 1) / kGranule * kGranule); }
}  // namespace

void InitHeap(size_t capacityBytes) {
    heap = Heap{};
    heap.arena.bytes = {new uint8_t[capacityBytes](), ArenaRelease{capacityBytes}};
    KV8_HEAP_POISON(heap.arena.data(), heap.arena.size());
}

static void* TakeBlock(size_t size, SourcePlace where) {
    // A block below the mark would survive the release to it.
    for (auto it = heap.holes.lower_bound(heap.markFloor); it != heap.holes.end(); ++it) {
        if (it->second < size) continue;
        size_t offset = it->first, rest = it->second - size;
        heap.holes.erase(it);
        if (rest) heap.holes[offset + size] = rest;
        return heap.arena.data() + offset;
    }
    if (heap.arena.size() - heap.top < size) RunErrorStop(kHeapOverflow, where);
    void* block = heap.arena.data() + heap.top;
    heap.top += size;
    return block;
}

void* HeapAllocate(size_t size, SourcePlace where) {
    void* block = TakeBlock(Rounded(size), where);
    KV8_HEAP_UNPOISON(block, size);
    return block;
}

void HeapFree(void* block, size_t size) {
    if (!block) return;
    size = Rounded(size);
    size_t offset = static_cast<size_t>(static_cast<uint8_t*>(block) - heap.arena.data());
    if (offset >= heap.top) return;  // already released with a mark
    KV8_HEAP_POISON(block, size);
    auto next = heap.holes.lower_bound(offset);
    if (next != heap.holes.end() && next->first == offset + size) {
        size += next->second;
        heap.holes.erase(next);
    }
    auto previous = heap.holes.lower_bound(offset);
    if (previous != heap.holes.begin()) {
        --previous;
        if (previous->first + previous->second == offset) {
            offset = previous->first;
            size += previous->second;
            heap.holes.erase(previous);
        }
    }
    if (offset + size == heap.top) {
        heap.top = offset;
    } else {
        heap.holes[offset] = size;
    }
}

HeapMark MarkHeap() {
    heap.markFloor = heap.top;
    return {heap.top};
}

void ReleaseHeap(HeapMark mark) {
    heap.markFloor = 0;
    if (mark.top > heap.top) return;
    KV8_HEAP_POISON(heap.arena.data() + mark.top, heap.top - mark.top);
    heap.top = mark.top;
    heap.holes.erase(heap.holes.lower_bound(mark.top), heap.holes.end());
    // A hole that reached across the mark ends at it now.
    if (!heap.holes.empty()) {
        auto last = std::prev(heap.holes.end());
        if (last->first + last->second >= heap.top) {
            heap.top = last->first;
            heap.holes.erase(last);
        }
    }
}

size_t HeapLargestFreeBlock() {
    size_t largest = heap.arena.size() - heap.top;
    for (auto it = heap.holes.lower_bound(heap.markFloor); it != heap.holes.end(); ++it)
        largest = std::max(largest, it->second);
    return largest;
}

size_t HeapFreeTotal() {
    size_t total = heap.arena.size() - heap.top;
    for (const auto& [offset, size] : heap.holes) total += size;
    return total;
}

size_t HeapCapacity() { return heap.arena.size(); }
