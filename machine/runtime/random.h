#pragma once
// A uniform pseudo-random generator; not seeded from the clock, so a run
// repeats itself.

#include <cstdint>

void SetRandomSeed(uint32_t seed);
// A number in 0 .. bound - 1 (0 when bound is 0).
uint32_t RandomBelow(uint32_t bound);
