#pragma once
// The run time the programs rely on: stops, files, heap, random numbers.
#include <cstdint>

#include "machine/machine.h"
#include "machine/runtime/dos_memory.h"
#include "machine/runtime/files.h"
#include "machine/runtime/heap.h"
#include "machine/runtime/random.h"
#include "machine/runtime/stop.h"

void InitRuntime(const MachineSettings& settings);
