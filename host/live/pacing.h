#pragma once
// Ties machine time to the wall clock in the window: the machine may not
// run ahead (the host sleeps the difference away), it catches up when it
// falls behind, and a backlog longer than kMaxBacklogNs is dropped rather
// than replayed, so that a stall does not turn into a burst.

#include <cstdint>

constexpr uint64_t kMaxBacklogNs = 100'000'000;

struct PaceState {
    bool anchored = false;
    uint64_t wallAnchorNs = 0;     // a wall time ...
    uint64_t machineAnchorNs = 0;  // ... and the machine time that belongs to it
    uint32_t reanchorCount = 0;
};

struct PaceStep {
    uint64_t sleepNs = 0;   // how long to wait before the machine may go on
    uint64_t behindNs = 0;  // how far the machine lags the wall clock
    bool reanchored = false;
};

PaceStep Pace(PaceState& state, uint64_t machineNs, uint64_t wallNs);
