// The two modules of the issue, read back from their bytes: they use only
// what our player plays, loop back to their start after one to three
// minutes, and their samples suit our player's loop handling.

#include "tools/music/songs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "tests/tools_music/mod_file.h"
#include "tools/music/music.h"

namespace {

const GeneratedFile& MusicFile(const std::string& name) {
    static const std::vector<GeneratedFile> files = MakeMusicFiles();
    for (const GeneratedFile& file : files) {
        if (file.name == name) return file;
    }
    static const GeneratedFile missing;
    return missing;
}

class SongTest : public testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        const GeneratedFile& generated = MusicFile(GetParam());
        ASSERT_FALSE(generated.bytes.empty()) << GetParam() << " was not made";
        file = ReadModFile(generated.bytes);
        ASSERT_EQ(file.error, "");
    }

    // Every cell of every pattern the song names.
    template <typename Visit>
    void ForEachCell(Visit visit) const {
        for (int pattern = 0; pattern < file.patternCount; ++pattern) {
            for (int row = 0; row < 64; ++row) {
                for (int channel = 0; channel < 4; ++channel) {
                    visit(pattern, row, channel, CellOf(file, pattern, row, channel));
                }
            }
        }
    }

    ModFile file;
};

std::string Where(int pattern, int row, int channel) {
    return "pattern " + std::to_string(pattern) + " row " + std::to_string(row) + " channel " +
           std::to_string(channel + 1);
}

TEST(Songs, AreTheTwoModulesOfTheIssueAndComeOutTheSameEveryTime) {
    const std::vector<GeneratedFile> first = MakeMusicFiles();
    const std::vector<GeneratedFile> second = MakeMusicFiles();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].name, "mod1.mod");
    EXPECT_EQ(first[1].name, "mod2.mod");
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].bytes, second[i].bytes) << first[i].name;
    EXPECT_EQ(FindModProblem(ComposeIntroSong()), "");
    EXPECT_EQ(FindModProblem(ComposeReadingSong()), "");
}

TEST_P(SongTest, UsesOnlyTheEffectsOurPlayerPlays) {
    ForEachCell([](int pattern, int row, int channel, const ModCell& cell) {
        const std::string where = Where(pattern, row, channel);
        switch (cell.effect) {
            case 0x0: EXPECT_EQ(cell.parameter, 0) << where << ": arpeggio is not played"; break;
            case 0x1:
            case 0x2: EXPECT_GT(cell.parameter, 0) << where; break;
            case 0xA:
                // Trackers differ when both nibbles are set; ours never sets both.
                EXPECT_TRUE((cell.parameter & 0x0F) == 0 || (cell.parameter & 0xF0) == 0) << where;
                break;
            case 0xB: EXPECT_EQ(cell.parameter, 0) << where << ": jumps only back to the start"; break;
            case 0xC: EXPECT_LE(cell.parameter, 64) << where; break;
            case 0xD: EXPECT_EQ(cell.parameter, 0) << where << ": other players would skip rows"; break;
            case 0xF:
                EXPECT_GE(cell.parameter, 3) << where;
                EXPECT_LE(cell.parameter, 0x1F) << where << ": a tempo to other players";
                break;
            default: ADD_FAILURE() << where << ": effect " << int{cell.effect}; break;
        }
    });
}

// Our sequencer stops reading a row at a jump or break; other players read
// on. Both agree only when nothing follows it in the row.
TEST_P(SongTest, JumpsAndBreaksAreTheLastWordOfTheirRow) {
    ForEachCell([this](int pattern, int row, int channel, const ModCell& cell) {
        if (cell.effect != 0x0B && cell.effect != 0x0D) return;
        for (int later = channel + 1; later < 4; ++later) {
            const ModCell after = CellOf(file, pattern, row, later);
            EXPECT_TRUE(after.sample == 0 && after.period == 0 && after.effect == 0 && after.parameter == 0)
                << Where(pattern, row, later);
        }
    });
}

TEST_P(SongTest, SetsItsSpeedInTheFirstRow) {
    bool found = false;
    for (int channel = 0; channel < 4; ++channel) {
        const ModCell cell = CellOf(file, file.orders[0], 0, channel);
        found = found || (cell.effect == 0x0F && cell.parameter != 0);
    }
    EXPECT_TRUE(found);
}

TEST_P(SongTest, PlaysEveryPositionOnceAndComesBackAfterOneToThreeMinutes) {
    const SongWalk walk = WalkSong(file);
    ASSERT_EQ(walk.error, "");
    std::vector<int> expected;
    for (int position = 0; position < file.songLength; ++position) expected.push_back(position);
    EXPECT_EQ(walk.positions, expected);
    const double seconds = static_cast<double>(walk.ticks) / kTicksPerSecond;
    EXPECT_GE(seconds, 60.0);
    EXPECT_LE(seconds, 180.0);
    std::cout << GetParam() << ": " << seconds << " s in our player\n";
}

TEST_P(SongTest, NotesUseTheNoteTableAndSamplesThatExist) {
    ForEachCell([this](int pattern, int row, int channel, const ModCell& cell) {
        const std::string where = Where(pattern, row, channel);
        if (cell.period != 0) {
            bool known = false;
            for (int note = 0; note < kModNoteCount; ++note) known = known || NotePeriod(note) == cell.period;
            EXPECT_TRUE(known) << where << ": period " << cell.period;
            EXPECT_NE(cell.sample, 0) << where << ": a note without a sample keeps the old volume";
        }
        if (cell.sample != 0) {
            EXPECT_GT(file.samples[cell.sample - 1u].lengthBytes, 4) << where << ": empty sample";
        }
    });
}

// Our player restarts a loop that begins at byte 0 from byte 1, and plays
// what follows a loop once before looping; trackers play neither. So loops
// begin after byte 0 and end with the sample; one-shot samples begin with
// the customary silent word.
TEST_P(SongTest, SamplesSuitOurPlayer) {
    int used = 0;
    for (const ModFileSample& sample : file.samples) {
        if (sample.lengthBytes == 0) continue;
        ++used;
        EXPECT_EQ(sample.finetune, 0) << sample.name;
        EXPECT_LE(sample.volume, 64) << sample.name;
        EXPECT_LT(sample.lengthBytes, 65536) << sample.name;
        if (sample.repeatLengthBytes > 2) {
            EXPECT_GT(sample.repeatStartBytes, 0) << sample.name;
            EXPECT_EQ(sample.repeatStartBytes + sample.repeatLengthBytes, sample.lengthBytes) << sample.name;
            EXPECT_GE(sample.repeatLengthBytes, 512) << sample.name << ": short loops go out of tune";
            // Seamless: stepping from the loop's last byte to its first is
            // no bigger a step than any inside the loop.
            const auto at = [&](int offset) {
                return static_cast<int8_t>(file.bytes[sample.dataOffset + static_cast<size_t>(offset)]);
            };
            const int first = sample.repeatStartBytes;
            const int last = sample.lengthBytes - 1;
            int largestStep = 0;
            for (int i = first; i < last; ++i) largestStep = std::max(largestStep, std::abs(at(i + 1) - at(i)));
            EXPECT_LE(std::abs(at(first) - at(last)), largestStep + 2) << sample.name << ": the loop clicks";
        } else {
            EXPECT_EQ(sample.repeatStartBytes, 0) << sample.name;
            EXPECT_EQ(file.bytes[sample.dataOffset], 0) << sample.name;
            EXPECT_EQ(file.bytes[sample.dataOffset + 1], 0) << sample.name;
        }
    }
    EXPECT_GE(used, 8);
}

// The whole file is header, patterns and samples, and small enough for the
// reader's heap with room to spare.
TEST_P(SongTest, FileIsItsPartsAndNoMore) {
    EXPECT_EQ(file.bytes.size(), file.expectedSize);
    EXPECT_GE(file.patternCount, 6) << "several distinct patterns";
    EXPECT_LT(file.bytes.size(), 100u * 1024u);
    EXPECT_GT(file.bytes.size(), 20u * 1024u);
}

INSTANTIATE_TEST_SUITE_P(Modules, SongTest, testing::Values("mod1.mod", "mod2.mod"),
                         [](const testing::TestParamInfo<const char*>& testCase) {
                             return std::string(testCase.param).substr(0, 4);
                         });

}  // namespace
