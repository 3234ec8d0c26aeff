#include "machine/runtime/runtime.h"

#include "machine/runtime/dos_memory.h"

void ResetFileRuntime();

void InitRuntime(uint32_t heapKiB) {
    InitHeap(static_cast<size_t>(heapKiB) * 1024);
    ResetFileRuntime();
    SetRandomSeed(0);
    ResetDosMemory();
}
