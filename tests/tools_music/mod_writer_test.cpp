// The module writer: where each part of the file lands, what it refuses,
// and whether openmpt123 reads and plays what it wrote.

#include "tools/writers/mod_writer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/tools_music/external_tools.h"
#include "tests/tools_music/mod_file.h"

namespace {

constexpr double kPi = 3.14159265358979;

// Two patterns: pattern 1 plays first, then pattern 0; sample 17 (whose
// number needs the fifth bit) is a looped sine of 32 bytes a cycle.
ModModule SmallModule() {
    ModModule module;
    // It is longer than the 20 title bytes, so the writer must cut it to "a title longer than "
    // with its trailing space.
    module.title = "a title longer than twenty characters";
    ModSample& one = module.samples[0];
    one.name = "first";
    // Six bytes, or three words, starting with a zero word.
    one.data = {0, 0, 10, 20, 30, 40};
    one.volume = 40;
    ModSample& sine = module.samples[16];
    sine.name = "sine";
    // 2048 bytes: 64 cycles of 32 samples at amplitude 100.
    for (int i = 0; i < 64 * 32; ++i) {
        sine.data.push_back(static_cast<int8_t>(std::lround(100.0 * std::sin(2 * kPi * i / 32.0))));
    }
    sine.volume = 64;
    sine.loopStart = 32;
    // The loop runs from byte 32 to the end, 2016 bytes, which the header stores as the words 16
    // and 1008.
    sine.loopLength = static_cast<uint32_t>(sine.data.size()) - 32;
    module.samples[30].name = "last";
    module.samples[30].data = {1, 2, 3, 4, 5, 6, 7, 8};
    // This sample comes last in the file, so the file's final byte is its 8.
    module.samples[30].volume = 0;

    module.patterns.resize(2);
    module.orders = {1, 0};
    ModPattern& first = module.patterns[1];
    // Cells list sample, period, effect and parameter, as the encoded bytes checked below bear
    // out.
    first.rows[0][0] = ModCell{17, NotePeriod(12), 0x0F, 3};  // C-2, speed 3
    first.rows[15][3] = ModCell{0, 0, 0x0D, 0};               // 16 rows, then on
    ModPattern& second = module.patterns[0];
    second.rows[0][2] = ModCell{1, 0x0ABC, 0x0C, 0x20};
    second.rows[63][3] = ModCell{0, 0, 0x0B, 0};  // back to the start
    return module;
}

// Sample numbers count from 1, and each 30-byte header follows the 20-byte title.
size_t SampleHeader(int number) { return 20 + 30 * static_cast<size_t>(number - 1); }

TEST(ModWriter, PutsEveryPartWhereLoadersLookForIt) {
    const ModModule module = SmallModule();
    const std::vector<uint8_t> bytes = EncodeMod(module);
    // The header and two patterns come first, then 6 + 2048 + 8 bytes of data; samples without
    // data add nothing.
    ASSERT_EQ(bytes.size(), 1084u + 2 * 1024 + 6 + 2048 + 8);

    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 20), "a title longer than ");

    const size_t first = SampleHeader(1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[first])), "first");
    EXPECT_EQ(bytes[first + 22] * 256 + bytes[first + 23], 3);  // words
    EXPECT_EQ(bytes[first + 24], 0);                            // finetune
    EXPECT_EQ(bytes[first + 25], 40);
    // A sample without a loop gets repeat start 0 and repeat length 1 word.
    EXPECT_EQ(bytes[first + 26] * 256 + bytes[first + 27], 0);  // no loop: start 0, length 1
    EXPECT_EQ(bytes[first + 28] * 256 + bytes[first + 29], 1);
    const size_t sine = SampleHeader(17);
    EXPECT_EQ(bytes[sine + 22] * 256 + bytes[sine + 23], 1024);
    EXPECT_EQ(bytes[sine + 26] * 256 + bytes[sine + 27], 16);
    EXPECT_EQ(bytes[sine + 28] * 256 + bytes[sine + 29], 1008);
    const size_t unused = SampleHeader(2);
    // Sample 2 has no data, so its length is 0, yet its repeat length is still 1.
    EXPECT_EQ(bytes[unused + 22] + bytes[unused + 23], 0);
    EXPECT_EQ(bytes[unused + 29], 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[SampleHeader(31)])), "last");

    EXPECT_EQ(bytes[950], 2);    // song length
    EXPECT_EQ(bytes[951], 127);  // restart byte
    EXPECT_EQ(bytes[952], 1);
    EXPECT_EQ(bytes[953], 0);
    // Orders past the song length are zero, so readers that take the highest order still count 2
    // patterns.
    for (size_t i = 954; i < 1080; ++i) ASSERT_EQ(bytes[i], 0) << i;
    EXPECT_EQ(std::string(bytes.begin() + 1080, bytes.begin() + 1084), "M.K.");

    // Pattern 0 comes first in the file although position 0 plays pattern 1.
    const size_t cell = 1084 + 0 * 1024 + 0 * 16 + 2 * 4;
    // Sample 1's nibble lands in the third byte above effect C, and 0x0ABC fills the period bits:
    // 0x0A 0xBC 0x1C 0x20.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + cell, bytes.begin() + cell + 4),
              (std::vector<uint8_t>{0x0A, 0xBC, 0x1C, 0x20}));
    const size_t noteOf17 = 1084 + 1 * 1024;
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + noteOf17, bytes.begin() + noteOf17 + 4),
              (std::vector<uint8_t>{0x11, 0xAC, 0x1F, 0x03}));  // sample 17, period 428 (1ACh)
    // Pattern 1's last row stays empty, because the jump at row 63 belongs to pattern 0; patterns
    // are stored by number, not by the order they play.
    EXPECT_EQ(bytes[1084 + 1024 + 63 * 16 + 3 * 4 + 2], 0x00);

    // Sample data after the patterns, sample 1 first, bytes as signed.
    const size_t data = 1084 + 2 * 1024;
    EXPECT_EQ(bytes[data + 5], 40);
    // Offset 6 skips sample 1, and samples 2 to 16 are empty, so sample 17's data follows
    // directly.
    EXPECT_EQ(static_cast<int8_t>(bytes[data + 6 + 8]), module.samples[16].data[8]);
    EXPECT_EQ(bytes.back(), 8);
}

TEST(ModWriter, ReadsBackAsItsOwnLoaderWould) {
    const ModFile file = ReadModFile(EncodeMod(SmallModule()));
    ASSERT_EQ(file.error, "");
    EXPECT_EQ(file.patternCount, 2);
    EXPECT_EQ(file.expectedSize, file.bytes.size());
    const ModCell note = CellOf(file, 1, 0, 0);
    EXPECT_EQ(note.sample, 17);
    EXPECT_EQ(note.period, 428);
    const SongWalk walk = WalkSong(file);
    EXPECT_EQ(walk.error, "");
    EXPECT_EQ(walk.positions, (std::vector<int>{0, 1}));
    // Position 0 breaks after 16 rows, and position 1 plays 64 rows and jumps back, all at speed
    // 3.
    EXPECT_EQ(walk.ticks, (16 + 64) * 3);
}

TEST(ModWriter, RefusesWhatPlayersCannotRead) {
    struct Case {
        const char* what;
        void (*spoil)(ModModule&);
    };
    // Each case spoils a fresh copy of the valid module in one way. An extra pattern that no
    // position names matters because readers take the pattern count from the highest order, as
    // ReadModFile does, so they would look for sample data in the wrong place.
    const Case cases[] = {
        {"odd sample length", [](ModModule& m) { m.samples[0].data.push_back(0); }},
        {"sample of 64 KiB", [](ModModule& m) { m.samples[0].data.assign(65536, 0); }},
        {"sample of one word",
         [](ModModule& m) {
             // The length is even, yet a single word is still refused.
             m.samples[0].data = {0, 0};
         }},
        {"volume above 64", [](ModModule& m) { m.samples[0].volume = 65; }},
        {"loop past the end", [](ModModule& m) { m.samples[16].loopLength += 2; }},
        {"odd loop start", [](ModModule& m) { m.samples[16].loopStart = 31; }},
        {"no song", [](ModModule& m) { m.orders.clear(); }},
        {"song of 129 positions", [](ModModule& m) { m.orders.assign(129, 0); }},
        {"pattern no position names", [](ModModule& m) { m.patterns.emplace_back(); }},
        {"position names a missing pattern", [](ModModule& m) { m.orders.push_back(2); }},
        {"65 patterns",
         [](ModModule& m) {
             // Pattern 64 is named by an added order, so only the pattern count is wrong.
             m.patterns.resize(65);
             m.orders.push_back(64);
         }},
        {"sample number 32", [](ModModule& m) { m.patterns[0].rows[1][1].sample = 32; }},
        {"period of 13 bits", [](ModModule& m) { m.patterns[0].rows[1][1].period = 0x1000; }},
    };
    // The unspoiled module must pass, or each refusal below would prove nothing.
    ASSERT_EQ(FindModProblem(SmallModule()), "");
    for (const Case& c : cases) {
        ModModule module = SmallModule();
        c.spoil(module);
        EXPECT_NE(FindModProblem(module), "") << c.what;
        EXPECT_TRUE(EncodeMod(module).empty()) << c.what;
    }
}

TEST(ModWriter, KnowsTheAmigaPeriods) {
    EXPECT_EQ(NotePeriod(0), 856);   // C-1
    EXPECT_EQ(NotePeriod(9), 508);
    EXPECT_EQ(NotePeriod(12), 428);  // C-2
    EXPECT_EQ(NotePeriod(33), 127);
    EXPECT_EQ(NotePeriod(35), 113);  // B-3
    EXPECT_EQ(NotePeriod(36), 0);
    EXPECT_EQ(NotePeriod(-1), 0);
    // Periods fall strictly as notes rise, across the whole table.
    for (int note = 1; note < kModNoteCount; ++note) EXPECT_LT(NotePeriod(note), NotePeriod(note - 1));
}

// openmpt123 reads the file as a ProTracker module with our title, song
// and patterns, plays it for as long as our sequencer would, and the looped
// sine sounds at the pitch of C-2 against the Amiga's clock.
TEST(ModWriter, OpenmptPlaysWhatWasWritten) {
    // Both tools must be installed; ASSERT stops the test with the missing tool's name.
    ASSERT_EQ(MissingTool("openmpt123"), "");
    ASSERT_EQ(MissingTool("sox"), "");
    TempFolder folder;
    ASSERT_FALSE(folder.path.empty());
    const std::string mod = folder.path + "/small.mod";
    ASSERT_TRUE(WriteBytes(mod, EncodeMod(SmallModule())));

    // The path is single-quoted for the shell.
    const ToolRun info = RunTool("openmpt123 --info '" + mod + "'");
    ASSERT_EQ(info.exitCode, 0) << info.output;
    EXPECT_NE(OpenmptField(info.output, "Type").find("M.K."), std::string::npos) << info.output;
    EXPECT_EQ(OpenmptField(info.output, "Title"), "a title longer than");
    EXPECT_EQ(OpenmptField(info.output, "Orders"), "2");
    EXPECT_EQ(OpenmptField(info.output, "Patterns"), "2");
    EXPECT_EQ(OpenmptField(info.output, "Channels"), "4");
    // openmpt ticks 50 times a second: (16 + 64) × 3 / 50 = 4.8 s.
    EXPECT_NEAR(OpenmptDuration(info.output), (16 + 64) * 3 / 50.0, 0.01);

    // Renders only the first second, as mono 16-bit, to the module's path plus .wav, which the sox
    // run reads.
    const ToolRun render = RunTool("openmpt123 --render --force --no-float --channels 1 --end-time 1 '" + mod + "'");
    ASSERT_EQ(render.exitCode, 0) << render.output;
    const ToolRun stat = RunTool("sox '" + mod + ".wav' -n stat");
    ASSERT_EQ(stat.exitCode, 0) << stat.output;
    const SoxStat numbers = ParseSoxStat(stat.output);
    // Half the Amiga clock divided by the period gives bytes a second: 3546894.6 / 428 ≈ 8287, and
    // 32 bytes a cycle give about 259 Hz.
    const double amigaC2 = 7093789.2 / 2 / 428 / 32;  // about 259 Hz
    EXPECT_NEAR(numbers.roughFrequency, amigaC2, amigaC2 * 0.02) << stat.output;
    EXPECT_GT(numbers.rms, 0.05) << stat.output;
}

}  // namespace
