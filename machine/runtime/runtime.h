#pragma once
// The run time the programs rely on: stops, files, heap, random numbers.
#include <cstdint>

#include "machine/runtime/dos_memory.h"
#include "machine/runtime/files.h"
#include "machine/runtime/heap.h"
#include "machine/runtime/random.h"
#include "machine/runtime/stop.h"

void InitRuntime(uint32_t heapKiB);
