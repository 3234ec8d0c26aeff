#pragma once
// Fixed-seed randomness for the pictures: the same bytes on every run.

#include <cstdint>

struct Rng {
    uint32_t state;
};

uint32_t NextRandom(Rng& rng);
// Uniform in [0, 1).
float NextUnit(Rng& rng);
// Uniform in [low, high).
float NextRange(Rng& rng, float low, float high);

// Smooth value noise in [0, 1] on a unit lattice; the seed picks the field.
float ValueNoise(float x, float y, uint32_t seed);
// Several octaves of value noise, each twice as fine and half as strong.
float FractalNoise(float x, float y, int octaves, uint32_t seed);
// Value noise that repeats every `period` units in x, for pictures that wrap.
float WrappingNoise(float x, float y, int period, uint32_t seed);
