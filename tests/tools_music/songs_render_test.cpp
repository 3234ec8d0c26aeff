// A second opinion on the two modules: openmpt123 plays each for as long
// as our sequencer walks it, and its rendering neither clips nor falls
// silent for a second anywhere in the song.

#include <gtest/gtest.h>

#include "tests/tools_music/external_tools.h"
#include "tests/tools_music/mod_file.h"
#include "tools/music/music.h"

namespace {

// Builds every music file anew and returns the one with this name, or no bytes, which SetUp
// rejects.
std::vector<uint8_t> MusicBytes(const std::string& name) {
    for (const GeneratedFile& file : MakeMusicFiles()) {
        if (file.name == name) return file.bytes;
    }
    return {};
}

class SongRenderTest : public testing::TestWithParam<const char*> {
  protected:
    // Each test gets its own fixture and so a fresh temporary folder; a failed assert here skips
    // the test body.
    void SetUp() override {
        ASSERT_EQ(MissingTool("openmpt123"), "");
        ASSERT_EQ(MissingTool("sox"), "");
        ASSERT_FALSE(folder.path.empty());
        bytes = MusicBytes(GetParam());
        ASSERT_FALSE(bytes.empty());
        // The module keeps its own name inside the folder, and openmpt123 writes its rendering
        // next to it as that name plus .wav.
        mod = folder.path + "/" + GetParam();
        ASSERT_TRUE(WriteBytes(mod, bytes));
    }

    TempFolder folder;
    std::vector<uint8_t> bytes;
    std::string mod;
};

// openmpt counts the song from its first row at 50 ticks a second; ours
// waits six ticks for the first row and ticks at 50.05 a second.
TEST_P(SongRenderTest, OpenmptPlaysItForAsLongAsOurSequencer) {
    const ToolRun info = RunTool("openmpt123 --info '" + mod + "'");
    ASSERT_EQ(info.exitCode, 0) << info.output;
    const double openmptSeconds = OpenmptDuration(info.output);
    const SongWalk walk = WalkSong(ReadModFile(bytes));
    ASSERT_EQ(walk.error, "");
    // This runs at about 50.05 ticks a second. The 0.5 s tolerance covers openmpt's 50, which over
    // 180 s differs by about 0.18 s, plus our six-tick wait of about 0.12 s.
    const double ourSeconds = static_cast<double>(walk.ticks) / kTicksPerSecond;
    EXPECT_NEAR(openmptSeconds, ourSeconds, 0.5) << info.output;
    EXPECT_GE(openmptSeconds, 60.0);
    EXPECT_LE(openmptSeconds, 180.0);
    EXPECT_EQ(OpenmptField(info.output, "Channels"), "4");
}

TEST_P(SongRenderTest, SoundsWithoutClippingOrGaps) {
    const ToolRun render = RunTool("openmpt123 --render --force --no-float '" + mod + "'");
    ASSERT_EQ(render.exitCode, 0) << render.output;
    const std::string wav = mod + ".wav";

    const ToolRun stat = RunTool("sox '" + wav + "' -n stat");
    ASSERT_EQ(stat.exitCode, 0) << stat.output;
    // Any mention of clipping in sox's report fails the test.
    EXPECT_EQ(stat.output.find("clip"), std::string::npos) << stat.output;
    const SoxStat numbers = ParseSoxStat(stat.output);
    EXPECT_LT(numbers.maximum, 0.98) << stat.output;
    EXPECT_GT(numbers.minimum, -0.98) << stat.output;
    EXPECT_GT(numbers.rms, 0.05) << stat.output << "too quiet to be heard over a page turn";
    EXPECT_GE(numbers.seconds, 60.0);
    std::cout << GetParam() << ": " << numbers.seconds << " s, RMS " << numbers.rms << ", peaks " << numbers.minimum
              << " / " << numbers.maximum << "\n";

    const std::string raw = folder.path + "/mono.raw";
    // Converts to 8000 Hz mono 16-bit signed raw, matching the rate that LongestQuiet is given.
    const ToolRun convert = RunTool("sox '" + wav + "' -t raw -r 8000 -c 1 -b 16 -e signed-integer '" + raw + "'");
    ASSERT_EQ(convert.exitCode, 0) << convert.output;
    const std::vector<int16_t> samples = ReadRaw16(raw);
    // At least 60 s at 8000 samples a second, which is 480000 samples.
    ASSERT_GT(samples.size(), 8000u * 60u);
    // A threshold of 0.01 of full scale is about 328 in 16-bit samples; there may be no stretch of
    // a second or more where every 0.1-second window stays below it.
    EXPECT_LT(LongestQuiet(samples, 8000, 0.01), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Modules, SongRenderTest, testing::Values("mod1.mod", "mod2.mod"),
                         [](const testing::TestParamInfo<const char*>& testCase) {
                             // Test names may hold only letters, digits and underscores, so the
                             // dot and extension are cut, leaving mod1 and mod2.
                             return std::string(testCase.param).substr(0, 4);
                         });

}  // namespace
