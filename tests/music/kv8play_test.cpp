// kv8play as people and scripts run it: headless, its sound captured as WAV.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/music/raw_mod.h"

namespace {

// exitCode stays -1 if popen fails or the program does not exit normally. Output holds standard
// output and standard error together because of 2>&1.
struct ProgramRun {
    int exitCode = -1;
    std::string output;
};

class Kv8playTest : public ::testing::Test {
  protected:
    void SetUp() override {
        program = KV8PLAY_PATH;
        // mkdtemp replaces the XXXXXX in place, so pattern then names the new folder.
        std::string pattern = (std::filesystem::temp_directory_path() / "kv8play-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        std::filesystem::create_directory(folder / "music");
        // One 1000-byte sample, every byte 64, with a loop over all of it. Row 0 starts it at
        // period 428 on channels 0 and 1.
        RawMod mod;
        mod.samples = {RawSample{
            .words = 500, .volume = 64, .repeatStart = 0, .repeatLength = 500, .data = std::vector<int8_t>(1000, 64)}};
        mod.patterns.resize(1);
        PutCell(mod.patterns[0], 0, 0, {.period = 428, .sample = 1});
        PutCell(mod.patterns[0], 0, 1, {.period = 428, .sample = 1});
        std::vector<uint8_t> bytes = EncodeRawMod(mod);
        // The file is written as Song.MOD but the tests ask for music/song.mod, so a passing run
        // relies on the program finding it regardless of letter case.
        std::ofstream(folder / "music" / "Song.MOD", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Runs kv8play in the test's folder; the module lies in a folder below it.
    ProgramRun Play(const std::string& arguments) {
        ProgramRun run;
        std::string command =
            "cd '" + folder.string() + "' && '" + program + "' --host=headless " + arguments + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return run;
        char buffer[512];
        size_t got;
        while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, got);
        // pclose waits for the program after its output has been read to the end.
        int status = pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }
    // Gives an empty vector if out.wav was not written, which the size check on the caller's side
    // catches.
    std::vector<uint8_t> Wav() {
        std::ifstream in(folder / "out.wav", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::string program;
    std::filesystem::path folder;
};

// Builds a little-endian value from its highest byte down. For bytes 48h, 1Fh it gives 1F48h =
// 8008.
uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | b[at + i];
    return value;
}

// silence is the byte the devices write for no sound, and firstSounding is what they write for the
// first row's note.
struct OutCase {
    const char* name;
    const char* out;
    uint32_t channels;
    uint8_t silence;
    uint8_t firstSounding;  // the first frame's value once the first row sounds
};

class Kv8playOutTest : public Kv8playTest, public ::testing::WithParamInterface<OutCase> {};

// The first row sounds on the sixth tick: 801 frames of silence, then the
// note, for two seconds of 8008 frames each.
TEST_P(Kv8playOutTest, WritesEveryDeviceSampleAsAFrame) {
    const OutCase& c = GetParam();
    ProgramRun run = Play(std::string("--out=") + c.out + " --seconds=2 --wav=out.wav music/song.mod");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<uint8_t> wav = Wav();
    ASSERT_GE(wav.size(), 44u);
    // In the 44-byte WAV header, the channel count is at 22, the sample rate at 24 and the data
    // size at 40. With one byte a sample, the data size divided by channels gives frames.
    EXPECT_EQ(Le(wav, 22, 2), c.channels);
    EXPECT_EQ(Le(wav, 24, 4), 8008u);
    uint32_t frames = Le(wav, 40, 4) / c.channels;
    // Two seconds at 8008 frames a second is 16016, allowed ±2.
    EXPECT_NEAR(frames, 2 * 8008, 2);
    ASSERT_GT(frames, 802u);
    const uint8_t* data = wav.data() + 44;
    // Stereo samples are interleaved, so 801 frames take 801 × channels bytes.
    for (size_t i = 0; i < 801 * c.channels; ++i) ASSERT_EQ(data[i], c.silence) << "byte " << i;
    EXPECT_EQ(data[801 * c.channels], c.firstSounding);
}

INSTANTIATE_TEST_SUITE_P(Devices, Kv8playOutTest,
                         ::testing::Values(OutCase{"SoundBlaster", "sb", 1, 128, 128 + 32},
                                           OutCase{"PrinterPort", "lpt2", 1, 128, 128 + 32},
                                           OutCase{"Speaker", "speaker", 1, 4 * 33, 4 * 54},
                                           OutCase{"Stereo", "sb,lpt1", 2, 128, 128 + 32}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(Kv8playTest, FailuresSayWhatWentWrong) {
    struct Case {
        const char* arguments;
        int exitCode;
        const char* message;
    };
    // In these cases a failure while running exits with 1, and a bad command line with 2.
    const Case kCases[] = {
        {"--seconds=1 music/nothere.mod", 1, "cannot open nothere.mod"},
        {"--sound=none --seconds=1 music/song.mod", 1, "no Sound Blaster answers"},
        {"--heap=16 --seconds=1 music/song.mod", 1, "does not fit the heap"},
        {"--out=lpt1,sb music/song.mod", 2, "only be the first output"},
        {"--rate=1000 music/song.mod", 2, "--rate"},
        {"", 2, "which module"},
    };
    for (const Case& c : kCases) {
        // Every case runs in the same folder with the same module and is checked for both exit
        // code and message.
        ProgramRun run = Play(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n" << run.output;
    }
}

}  // namespace
