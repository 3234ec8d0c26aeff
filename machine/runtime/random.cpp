#include "machine/runtime/random.h"

static uint32_t state = 0x9E3779B9u;

void SetRandomSeed(uint32_t seed) { state = seed ? seed : 0x9E3779B9u; }

uint32_t RandomBelow(uint32_t bound) {
    // xorshift32; the multiply-shift keeps the spread even over the bound.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<uint32_t>((static_cast<uint64_t>(state) * bound) >> 32);
}
