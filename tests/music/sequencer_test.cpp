// Rows, speeds, pattern ends and effects, tick by tick, on modules built
// here and loaded by the player's own loader.
#include "music/sequencer.h"

#include "music/mixer.h"
#include "music/module.h"
#include "tests/music/music_fixture.h"
#include "tests/music/raw_mod.h"

namespace {

constexpr uint32_t kStepConstantAt8000 = 768 * 149;

class SequencerTest : public MusicTest {
  protected:
    void SetUp() override {
        MusicTest::SetUp();
        // Sample k has a volume of its own, so a test can see which sample a cell took.
        mod.samples = {{.words = 100, .volume = 64, .repeatStart = 10, .repeatLength = 40},
                       {.words = 100, .volume = 3},
                       {.words = 100, .volume = 62},
                       {.words = 50, .volume = 50},
                       {.words = 100, .volume = 40}};
        mod.patterns.resize(4);
        for (uint8_t p = 0; p < 4; ++p) mod.orders[p] = p;
    }
    void Cell(int pattern, int row, int channel, RawCell cell) { PutCell(mod.patterns[pattern], row, channel, cell); }
    // Loads the module and puts the song at its start, as StartModule does.
    void Begin() {
        WriteFile("song.mod", EncodeRawMod(mod));
        ASSERT_EQ(LoadModule("song.mod"), kLoaded);
        mixer.stepConstant = kStepConstantAt8000;
        for (ChannelState& channel : channels) channel.volume = 64;
        StartSong();
    }
    void Ticks(int count) {
        for (int i = 0; i < count; ++i) SequencerTick();
    }
    // The ticks (1-based) on which a row was read.
    std::vector<int> RowTicks(int ticks) {
        std::vector<int> found;
        for (int t = 1; t <= ticks; ++t) {
            uint16_t position = sequencer.orderPosition, offset = sequencer.cellOffset;
            SequencerTick();
            if (position != sequencer.orderPosition || offset != sequencer.cellOffset) found.push_back(t);
        }
        return found;
    }
    int Row() const { return sequencer.cellOffset / 16; }
    RawMod mod;
};

struct SpeedCase {
    const char* name;
    int row;
    uint8_t parameter;
    std::vector<int> rowTicks;
};

class SequencerSpeedTest : public SequencerTest, public ::testing::WithParamInterface<SpeedCase> {};

// Speed is ticks per row whatever its value; the new speed counts from the
// row that sets it. The first row comes on the sixth tick.
TEST_P(SequencerSpeedTest, ReadsARowEverySpeedTicks) {
    const SpeedCase& c = GetParam();
    if (c.parameter != 0xFF) Cell(0, c.row, 2, {.effect = kSetSpeed, .parameter = c.parameter});
    Begin();
    std::vector<int> ticks = RowTicks(c.rowTicks.back());
    EXPECT_EQ(ticks, c.rowTicks);
}

INSTANTIATE_TEST_SUITE_P(Speeds, SequencerSpeedTest,
                         ::testing::Values(SpeedCase{"Default", 0, 0xFF, {6, 12, 18, 24}},
                                           SpeedCase{"F03", 1, 0x03, {6, 12, 15, 18}},
                                           SpeedCase{"F00ChangesNothing", 1, 0x00, {6, 12, 18, 24}},
                                           SpeedCase{"F7DIsTicksNotTempo", 1, 0x7D, {6, 12, 137, 262}},
                                           SpeedCase{"F01", 0, 0x01, {6, 7, 8, 9}}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(SequencerTest, SpeedOneNeverSlides) {
    Cell(0, 0, 0, {.effect = kSetSpeed, .parameter = 1});
    Cell(0, 0, 1, {.period = 428, .sample = 1, .effect = kVolumeSlide, .parameter = 0x01});
    for (int row = 1; row < 64; ++row) Cell(0, row, 1, {.effect = kVolumeSlide, .parameter = 0x01});
    Begin();
    Ticks(40);
    EXPECT_EQ(Row(), 35);
    EXPECT_EQ(channels[1].volume, 64);
}

// The pattern ends after the D: the rest of its row is not read, and the
// channels after it keep sliding with their last effect until the next row.
TEST_F(SequencerTest, PatternBreakSkipsTheRestOfItsRow) {
    Cell(0, 0, 2, {.period = 428, .sample = 1});
    Cell(0, 9, 2, {.effect = kVolumeSlide, .parameter = 0x01});
    Cell(0, 10, 1, {.effect = kPatternBreak, .parameter = 0x32});
    Cell(0, 10, 2, {.effect = kSetVolume, .parameter = 0x10});
    Cell(0, 10, 3, {.period = 428, .sample = 1});
    Cell(1, 0, 0, {.effect = kSetVolume, .parameter = 0x20});
    Begin();
    Ticks(6 * 11);  // rows 0 to 10
    EXPECT_EQ(sequencer.orderPosition, 1);
    EXPECT_EQ(sequencer.cellOffset, 0);  // D32 as D00: the first row
    EXPECT_EQ(channels[2].volume, 64 - 5);
    EXPECT_EQ(channels[3].sampleData, nullptr);
    Ticks(5);
    EXPECT_EQ(channels[2].volume, 64 - 10);
    EXPECT_EQ(channels[0].volume, 64);
    Ticks(1);
    EXPECT_EQ(channels[0].volume, 0x20);
    EXPECT_EQ(Row(), 1);
}

TEST_F(SequencerTest, PositionJumpGoesToTheFirstRowOfThatPosition) {
    Cell(0, 0, 0, {.effect = kPositionJump, .parameter = 3});
    Cell(0, 0, 1, {.period = 428, .sample = 1});
    mod.orders[3] = 2;
    Begin();
    Ticks(6);
    EXPECT_EQ(sequencer.orderPosition, 3);
    EXPECT_EQ(sequencer.currentPattern, loadedModule.patternBlocks[2]);
    EXPECT_EQ(sequencer.cellOffset, 0);
    EXPECT_EQ(channels[1].sampleData, nullptr);
}

TEST_F(SequencerTest, NoteStartsItsSampleWithItsVolume) {
    Cell(0, 0, 0, {.period = 428, .sample = 5});
    Begin();
    channels[0].fraction = 99;
    Ticks(6);
    const ChannelState& channel = channels[0];
    EXPECT_EQ(channel.step, 267);
    EXPECT_EQ(channel.period, 428);
    EXPECT_EQ(channel.fraction, 0);
    EXPECT_EQ(channel.position, 0);
    EXPECT_EQ(channel.sampleNumber, 5);
    EXPECT_EQ(channel.volume, 40);
    EXPECT_EQ(channel.savedVolume, 40);
    EXPECT_EQ(channel.sampleData, loadedModule.sampleTable[4].data);
    EXPECT_EQ(channel.endOffset, 200);
    EXPECT_EQ(channel.loopStart, 0);
}

TEST_F(SequencerTest, SampleWithoutNoteRestoresTheSavedVolumeAndPlaysOn) {
    Cell(0, 0, 0, {.period = 428, .sample = 1, .effect = kSetVolume, .parameter = 0x20});
    Cell(0, 1, 0, {.sample = 5});
    Cell(0, 2, 0, {.period = 300});
    Begin();
    Ticks(6);
    EXPECT_EQ(channels[0].volume, 0x20);
    channels[0].volume = 7;  // as a slide would have left it
    channels[0].position = 77;
    Ticks(6);
    EXPECT_EQ(channels[0].volume, 0x20);
    EXPECT_EQ(channels[0].sampleNumber, 5);
    EXPECT_EQ(channels[0].position, 77);
    EXPECT_EQ(channels[0].sampleData, loadedModule.sampleTable[0].data);
    Ticks(6);  // the next note starts the new sample at the present volume
    EXPECT_EQ(channels[0].sampleData, loadedModule.sampleTable[4].data);
    EXPECT_EQ(channels[0].volume, 0x20);
    EXPECT_EQ(channels[0].position, 0);
}

TEST_F(SequencerTest, NoteWithoutAnySampleOnlySetsThePitch) {
    Cell(0, 0, 0, {.period = 428});
    Begin();
    Ticks(6);
    EXPECT_EQ(channels[0].period, 428);
    EXPECT_EQ(channels[0].step, 267);
    EXPECT_EQ(channels[0].sampleData, nullptr);
    EXPECT_EQ(channels[0].volume, 64);
}

TEST_F(SequencerTest, EmptySampleLeavesTheChannelSilent) {
    mod.samples[3].words = 2;
    Cell(0, 0, 0, {.period = 428, .sample = 4});
    Cell(0, 0, 1, {.period = 428, .sample = 20});  // beyond the module's samples
    Begin();
    Ticks(6);
    EXPECT_EQ(channels[0].sampleData, nullptr);
    EXPECT_EQ(channels[1].sampleData, nullptr);
    EXPECT_EQ(channels[1].volume, 0);
}

struct SlideCase {
    const char* name;
    uint8_t sample;  // its volume: 1: 64, 2: 3, 3: 62
    uint16_t period;
    uint8_t effect;
    uint8_t parameter;
    int ticks;  // after the row
    uint16_t expectedPeriod;
    uint8_t expectedVolume;
};

class SequencerSlideTest : public SequencerTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SequencerSlideTest, SlidesStopAtTheirLimits) {
    const SlideCase& c = GetParam();
    Cell(0, 0, 0, {.period = c.period, .sample = c.sample, .effect = c.effect, .parameter = c.parameter});
    Begin();
    Ticks(6 + c.ticks);
    EXPECT_EQ(channels[0].period, c.expectedPeriod);
    EXPECT_EQ(channels[0].step, kStepConstantAt8000 / c.expectedPeriod);
    EXPECT_EQ(channels[0].volume, c.expectedVolume);
}

INSTANTIATE_TEST_SUITE_P(Slides, SequencerSlideTest,
                         ::testing::Values(SlideCase{"PortamentoUpTo113", 1, 120, 0x1, 0x14, 1, 113, 64},
                                           SlideCase{"PortamentoUpBy2", 1, 428, 0x1, 0x02, 3, 422, 64},
                                           SlideCase{"PortamentoDownTo856", 1, 830, 0x2, 0x32, 1, 856, 64},
                                           SlideCase{"VolumeDownTo0", 2, 428, 0xA, 0x04, 1, 428, 0},
                                           SlideCase{"VolumeUpTo64", 3, 428, 0xA, 0x40, 1, 428, 64},
                                           SlideCase{"VolumeUpStaysAt64", 3, 428, 0xA, 0x40, 5, 428, 64},
                                           SlideCase{"LowNibbleWins", 1, 428, 0xA, 0x21, 3, 428, 61},
                                           SlideCase{"UnknownEffectDoesNothing", 1, 428, 0x4, 0x44, 5, 428, 64}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Past the order table's end, by a jump or by playing on, the song starts
// again at position 0.
TEST_F(SequencerTest, JumpBeyondTheOrderTableRestartsTheSong) {
    mod.orders[0] = 1;
    mod.orders[0x90 & 0x7F] = 2;  // where a jump cut to 7 bits would land
    Cell(1, 0, 0, {.effect = kPositionJump, .parameter = 0x90});
    Begin();
    Ticks(6);
    EXPECT_EQ(sequencer.orderPosition, 0);
    EXPECT_EQ(sequencer.currentPattern, loadedModule.patternBlocks[1]);
}

TEST_F(SequencerTest, PlayingOnAfterPosition127RestartsTheSong) {
    Cell(0, 0, 0, {.effect = kPatternBreak});
    for (uint8_t& order : mod.orders) order = 0;
    mod.orders[0] = 3;
    Cell(3, 0, 0, {.effect = kSetSpeed, .parameter = 1});
    Begin();
    Ticks(6 + 63);  // position 0 plays pattern 3 through, then every position ends at once
    EXPECT_EQ(sequencer.orderPosition, 1);
    Ticks(126);
    EXPECT_EQ(sequencer.orderPosition, 127);
    Ticks(1);
    EXPECT_EQ(sequencer.orderPosition, 0);
    EXPECT_EQ(sequencer.currentPattern, loadedModule.patternBlocks[3]);
}

// A step too large for 16 bits, and a period of 0 that a slide down by 0
// leaves, would be a divide fault; they give the fastest step.
TEST_F(SequencerTest, PeriodsWhoseStepDoesNotFitGiveTheFastestStep) {
    Cell(0, 0, 0, {.period = 1, .sample = 1});
    Cell(0, 0, 1, {.effect = kPortamentoDown, .parameter = 0});
    Begin();
    Ticks(7);
    EXPECT_EQ(channels[0].step, 0xFFFF);
    EXPECT_EQ(channels[1].period, 0);
    EXPECT_EQ(channels[1].step, 0xFFFF);
}

}  // namespace
