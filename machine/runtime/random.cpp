#include "machine/runtime/random.h"

#include "machine/runtime/program_state.h"

namespace {
constexpr uint32_t kUnseeded = 0x9E3779B9u;
// A zero state would stay zero; a fresh program's generator starts unseeded.
struct RandomState {
    uint32_t value = kUnseeded;
};
RandomState generator;
[[maybe_unused]] const bool randomKept = RegisterProgramState(generator);
}  // namespace

void SetRandomSeed(uint32_t seed) { generator.value = seed ? seed : kUnseeded; }

uint32_t RandomBelow(uint32_t bound) {
    // xorshift32; the multiply-shift keeps the spread even over the bound.
    uint32_t& state = generator.value;
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<uint32_t>((static_cast<uint64_t>(state) * bound) >> 32);
}
