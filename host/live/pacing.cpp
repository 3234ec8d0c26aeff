/*
 * Maps machine time to wall time through one anchor pair kept in PaceState, and tells the caller
 * whether to sleep, how far it lags, or that it re-anchored.
 */
#include "host/live/pacing.h"

static void Anchor(PaceState& state, uint64_t machineNs, uint64_t wallNs) {
    state.anchored = true;
    state.wallAnchorNs = wallNs;
    state.machineAnchorNs = machineNs;
}

PaceStep Pace(PaceState& state, uint64_t machineNs, uint64_t wallNs) {
    PaceStep step;
    // A machine time below its anchor would underflow the subtraction below, so it starts a fresh
    // anchor instead.
    if (!state.anchored || machineNs < state.machineAnchorNs) {
        Anchor(state, machineNs, wallNs);
        return step;
    }
    // Example: with the anchor at wall 1000 and machine 500, machine 700 is due at wall 1200, so
    // at wall 1150 the step sleeps 50.
    uint64_t dueWallNs = state.wallAnchorNs + (machineNs - state.machineAnchorNs);
    if (dueWallNs > wallNs) {
        step.sleepNs = dueWallNs - wallNs;
        return step;
    }
    step.behindNs = wallNs - dueWallNs;
    if (step.behindNs > kMaxBacklogNs) {
        Anchor(state, machineNs, wallNs);
        ++state.reanchorCount;
        step.reanchored = true;
        step.behindNs = 0;
    }
    return step;
}
