// Input status 1 follows the machine clock: the vertical retrace bit rises
// 70 times a second in the 400-line, 350-line and 200-line modes and 60
// times in the 480-line modes, and a retrace wait ends at a retrace.

#include "tests/vga/vga_fixture.h"

namespace {

constexpr uint8_t kRetrace = 0x08;

struct RateCase {
    uint8_t mode;
    int framesPerSecond;
};

void PrintTo(const RateCase& c, std::ostream* os) { *os << ModeName(c.mode); }

class RetraceRateTest : public VgaTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RetraceRateTest, RetraceBitRisesOncePerFrame) {
    SetMode(GetParam().mode);
    uint64_t end = MachineNowNs() + 1'000'000'000ull;
    int rises = 0;
    bool was = (PortIn(0x3DA) & kRetrace) != 0;
    while (MachineNowNs() < end) {
        bool now = (PortIn(0x3DA) & kRetrace) != 0;
        if (now && !was) ++rises;
        was = now;
    }
    EXPECT_NEAR(rises, GetParam().framesPerSecond, 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, RetraceRateTest,
                         ::testing::Values(RateCase{0x03, 70}, RateCase{0x13, 70}, RateCase{0x10, 70},
                                           RateCase{0x12, 60}, RateCase{0x11, 60}),
                         [](const auto& testCase) { return ModeName(testCase.param.mode); });

TEST_F(VgaTest, RetraceWaitEndsAtTheStartOfARetrace) {
    SetMode(0x13);
    RunFor(3'000'000);  // somewhere inside a frame
    uint64_t expected = VgaNextRetraceStartNs(MachineNowNs());
    while (PortIn(0x3DA) & kRetrace) {}
    while (!(PortIn(0x3DA) & kRetrace)) {}
    EXPECT_GE(MachineNowNs(), expected);
    EXPECT_LT(MachineNowNs(), expected + 2'000);  // within a couple of polls
    EXPECT_TRUE(VgaInVerticalRetrace(expected));
    EXPECT_FALSE(VgaInVerticalRetrace(expected - 1));
}

TEST_F(VgaTest, NextRetraceStartsOneFramePeriodApart) {
    uint64_t first = VgaNextRetraceStartNs(0);
    uint64_t second = VgaNextRetraceStartNs(first);
    uint64_t third = VgaNextRetraceStartNs(second);
    EXPECT_NEAR(static_cast<double>(second - first), 1e9 / 70, 1.0);
    EXPECT_NEAR(static_cast<double>(third - second), 1e9 / 70, 1.0);
    EXPECT_GT(first, 0u);
    EXPECT_LT(first, second);
}

TEST_F(VgaTest, ReadingInputStatusResetsTheAttributeFlipFlop) {
    PortOut(0x3C0, 0x30);  // index 10h, palette to the display
    PortIn(0x3DA);         // back to "index": the next write is an index again
    PortOut(0x3C0, 0x31);
    EXPECT_EQ(PortIn(0x3C0), 0x31);
    PortOut(0x3C0, 0x07);  // overscan 7
    EXPECT_EQ(Video(0x1008).bh(), 0x07);
}

}  // namespace
