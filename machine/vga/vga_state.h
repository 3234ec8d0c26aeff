#pragma once
// Private to the VGA model.
#include <cstdint>

#include "machine/machine.h"

struct VgaState {
    AdapterKind kind = AdapterKind::Vga;
    uint8_t mode = 3;
};
