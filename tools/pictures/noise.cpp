/*
 * Deterministic number sources for the pictures: an xorshift generator whose state lives in the
 * caller's Rng, and value noise built from a hash of integer lattice points, smoothed between them
 * and summed in octaves.
 */
#include "tools/pictures/noise.h"

#include <cmath>

uint32_t NextRandom(Rng& rng) {
    // xorshift32; a zero state would stay zero, so it is nudged away from it.
    uint32_t x = rng.state != 0 ? rng.state : 0x9E3779B9u;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    rng.state = x;
    return x;
}

// The top 24 bits divided by 2^24, so the result never reaches 1.
float NextUnit(Rng& rng) { return static_cast<float>(NextRandom(rng) >> 8) / 16777216.0f; }

float NextRange(Rng& rng, float low, float high) { return low + (high - low) * NextUnit(rng); }

namespace {

float LatticeValue(int x, int y, uint32_t seed) {
    uint32_t h = seed * 0x27D4EB2Du;
    h ^= static_cast<uint32_t>(x) * 0x165667B1u;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<uint32_t>(y) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // Dividing by 2^24 - 1 maps the largest hash to exactly 1.
    return static_cast<float>(h >> 8) / 16777215.0f;
}

float Fade(float t) { return t * t * (3 - 2 * t); }

float NoiseOnLattice(float x, float y, uint32_t seed, int period) {
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    int x0 = static_cast<int>(fx);
    int x1 = x0 + 1;
    const int y0 = static_cast<int>(fy);
    if (period > 0) {
        // The double modulo keeps negatives in range: x0 of -1 with period 8 becomes 7.
        x0 = ((x0 % period) + period) % period;
        x1 = ((x1 % period) + period) % period;
    }
    const float tx = Fade(x - fx);
    const float ty = Fade(y - fy);
    const float top = LatticeValue(x0, y0, seed) * (1 - tx) + LatticeValue(x1, y0, seed) * tx;
    const float bottom = LatticeValue(x0, y0 + 1, seed) * (1 - tx) + LatticeValue(x1, y0 + 1, seed) * tx;
    return top * (1 - ty) + bottom * ty;
}

}  // namespace

float ValueNoise(float x, float y, uint32_t seed) { return NoiseOnLattice(x, y, seed, 0); }

float WrappingNoise(float x, float y, int period, uint32_t seed) { return NoiseOnLattice(x, y, seed, period); }

// For three octaves the weights 0.5, 0.25 and 0.125 sum to 0.875, and dividing by that keeps the
// result in [0, 1]; at least one octave is needed. Each octave gets its own seed, 101 apart.
float FractalNoise(float x, float y, int octaves, uint32_t seed) {
    float sum = 0;
    float weight = 0.5f;
    float total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += ValueNoise(x, y, seed + static_cast<uint32_t>(i) * 101u) * weight;
        total += weight;
        x *= 2.03f;
        y *= 2.03f;
        weight *= 0.5f;
    }
    return sum / total;
}
