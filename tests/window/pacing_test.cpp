#include "host/live/pacing.h"

#include <gtest/gtest.h>

namespace {

constexpr uint64_t kMs = 1'000'000;

TEST(Pacing, TheFirstLookAnchorsMachineTimeToTheWallClock) {
    PaceState pace;
    PaceStep step = Pace(pace, 5 * kMs, 1000 * kMs);
    EXPECT_EQ(step.sleepNs, 0u);
    EXPECT_EQ(step.behindNs, 0u);
    EXPECT_FALSE(step.reanchored);
}

TEST(Pacing, AMachineAheadWaitsForTheWallClock) {
    PaceState pace;
    Pace(pace, 0, 1000 * kMs);
    EXPECT_EQ(Pace(pace, 14 * kMs, 1004 * kMs).sleepNs, 10 * kMs);
    EXPECT_EQ(Pace(pace, 14 * kMs, 1014 * kMs).sleepNs, 0u);
}

TEST(Pacing, AMachineBehindCatchesUpWithoutWaiting) {
    PaceState pace;
    Pace(pace, 0, 1000 * kMs);
    PaceStep step = Pace(pace, 20 * kMs, 1080 * kMs);
    EXPECT_EQ(step.sleepNs, 0u);
    EXPECT_EQ(step.behindNs, 60 * kMs);
    EXPECT_FALSE(step.reanchored);
    // Catching up keeps the old anchor: the machine owes the wall those 60 ms.
    EXPECT_EQ(Pace(pace, 90 * kMs, 1085 * kMs).sleepNs, 5 * kMs);
}

TEST(Pacing, ABacklogBeyondAHundredMillisecondsIsDroppedAndReanchored) {
    PaceState pace;
    Pace(pace, 0, 1000 * kMs);
    EXPECT_FALSE(Pace(pace, 0, 1100 * kMs).reanchored);  // exactly the limit still catches up
    PaceStep step = Pace(pace, 10 * kMs, 1500 * kMs);
    EXPECT_TRUE(step.reanchored);
    EXPECT_EQ(step.behindNs, 0u);
    EXPECT_EQ(pace.reanchorCount, 1u);
    // From here the machine runs in step with the wall clock again, no burst.
    EXPECT_EQ(Pace(pace, 20 * kMs, 1500 * kMs).sleepNs, 10 * kMs);
}

}  // namespace
