// The loader through the files it reads: where each part of a file is
// found, what the sample table makes of the headers, and that a failure
// leaves the heap as it was.
#include "machine/runtime/files.h"
#include "machine/runtime/heap.h"
#include "music/module.h"
#include "tests/music/music_fixture.h"
#include "tests/music/raw_mod.h"

namespace {

RawPattern FilledPattern(int number) {
    RawPattern pattern;
    for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<uint8_t>(number * 11 + i);
    return pattern;
}

// A module whose patterns and samples can all be told apart.
RawMod LayoutModule(int sampleCount, const std::string& signature, uint8_t highestPattern) {
    RawMod mod;
    mod.sampleCount = sampleCount;
    mod.signature = signature;
    for (int i = 0; i <= highestPattern; ++i) mod.orders[i] = static_cast<uint8_t>(highestPattern - i);
    for (int p = 0; p <= highestPattern; ++p) mod.patterns.push_back(FilledPattern(p));
    mod.samples = {RawSample{.words = 20}, RawSample{.words = 30}};
    return mod;
}

void PutTextAt(std::vector<uint8_t>& bytes, size_t at, const std::string& text) {
    std::copy(text.begin(), text.end(), bytes.begin() + static_cast<long>(at));
}

class LoaderTest : public MusicTest {
  protected:
    uint8_t Load(const std::vector<uint8_t>& bytes) {
        WriteFile("test.mod", bytes);
        return LoadModule("test.mod");
    }
    void ExpectSampleData(int number, size_t size) {
        const SampleInfo& sample = loadedModule.sampleTable[number - 1];
        ASSERT_NE(sample.data, nullptr) << "sample " << number;
        ASSERT_EQ(sample.endOffset, size);
        for (size_t i = 0; i < size; ++i)
            ASSERT_EQ(sample.data[i], RawSampleByte(number, i)) << "sample " << number << " byte " << i;
    }
};

struct LayoutCase {
    const char* name;
    int writtenSamples;     // the layout the file is written in
    const char* signature;  // at 1080: in the header, or inside pattern 0
    uint8_t highestPattern;
    int expectedSamples;
    size_t expectedDataStart;
};

class LoaderLayoutTest : public LoaderTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LoaderLayoutTest, FindsOrdersPatternsAndSampleData) {
    const LayoutCase& c = GetParam();
    RawMod mod = LayoutModule(c.writtenSamples, c.signature, c.highestPattern);
    std::vector<uint8_t> bytes = EncodeRawMod(mod);
    if (c.writtenSamples == 15) {
        PutTextAt(bytes, 1080, c.signature);  // lands in pattern 0's data
        mod.patterns[0] = RawPattern{};
        std::copy_n(bytes.begin() + 600, 1024, mod.patterns[0].begin());
    }
    // The sample data start where the loader is expected to look for them.
    ASSERT_EQ(bytes[c.expectedDataStart], static_cast<uint8_t>(RawSampleByte(1, 0)));

    ASSERT_EQ(Load(bytes), kLoaded);
    EXPECT_EQ(loadedModule.sampleCount, c.expectedSamples);
    EXPECT_EQ(loadedModule.patternCount, c.highestPattern + 1);
    for (int i = 0; i < 128; ++i) EXPECT_EQ(loadedModule.orderTable[i], mod.orders[i]) << "position " << i;
    for (int p = 0; p <= c.highestPattern; ++p) {
        ASSERT_NE(loadedModule.patternBlocks[p], nullptr);
        EXPECT_TRUE(std::equal(mod.patterns[p].begin(), mod.patterns[p].end(), loadedModule.patternBlocks[p]))
            << "pattern " << p;
    }
    EXPECT_EQ(loadedModule.patternBlocks[c.highestPattern + 1], nullptr);
    ExpectSampleData(1, 40);
    ExpectSampleData(2, 60);
}

INSTANTIATE_TEST_SUITE_P(Signatures, LoaderLayoutTest,
                         ::testing::Values(LayoutCase{"MK", 31, "M.K.", 5, 31, 7228},
                                           LayoutCase{"FLT4", 31, "FLT4", 1, 31, 3132},
                                           LayoutCase{"NoSignature", 15, "\0\0\0\0", 2, 15, 3672},
                                           LayoutCase{"MexclKexcl", 15, "M!K!", 2, 15, 3672}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(LoaderTest, HighestPatternInTheLastOrderEntryCounts) {
    RawMod mod = LayoutModule(31, "M.K.", 0);
    mod.orders[127] = 3;
    for (int p = 1; p <= 3; ++p) mod.patterns.push_back(FilledPattern(p));
    ASSERT_EQ(Load(EncodeRawMod(mod)), kLoaded);
    EXPECT_EQ(loadedModule.patternCount, 4);
    EXPECT_TRUE(std::equal(mod.patterns[3].begin(), mod.patterns[3].end(), loadedModule.patternBlocks[3]));
    ExpectSampleData(1, 40);
}

struct SampleCase {
    const char* name;
    RawSample header;
    uint16_t endOffset;
    uint16_t volume;
    uint16_t loopStart;
    uint16_t loopEnd;
};

class LoaderSampleTest : public LoaderTest, public ::testing::WithParamInterface<SampleCase> {};

// Sample 2 is the case; samples 1 and 3 around it show that the data
// positions move on by what the header says.
TEST_P(LoaderSampleTest, HeaderBecomesSampleInfo) {
    const SampleCase& c = GetParam();
    RawMod mod = LayoutModule(31, "M.K.", 0);
    mod.samples = {RawSample{.words = 20}, c.header, RawSample{.words = 10}};
    ASSERT_EQ(Load(EncodeRawMod(mod)), kLoaded);
    const SampleInfo& sample = loadedModule.sampleTable[1];
    EXPECT_EQ(sample.endOffset, c.endOffset);
    EXPECT_EQ(sample.volume, c.volume);
    EXPECT_EQ(sample.loopStart, c.loopStart);
    EXPECT_EQ(sample.loopEnd, c.loopEnd);
    EXPECT_EQ(sample.data == nullptr, c.endOffset == 0);
    if (c.endOffset) ExpectSampleData(2, c.endOffset);
    ExpectSampleData(1, 40);
    ExpectSampleData(3, 20);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, LoaderSampleTest,
    ::testing::Values(
        SampleCase{"TwoWordsIsEmpty", {.words = 2, .volume = 40}, 0, 0, 0, 0},
        SampleCase{"ZeroWordsIsEmpty", {.words = 0}, 0, 0, 0, 0},
        SampleCase{
            "ShortRepeatIsNoLoop", {.words = 50, .volume = 30, .repeatStart = 0, .repeatLength = 1}, 100, 30, 0, 100},
        SampleCase{"LoopFromZeroStartsAtOne", {.words = 50, .repeatStart = 0, .repeatLength = 8}, 100, 64, 1, 16},
        SampleCase{"TwoByteLoop", {.words = 200, .repeatStart = 100, .repeatLength = 1}, 400, 64, 200, 202},
        SampleCase{"LoopCutToLength", {.words = 100, .repeatStart = 40, .repeatLength = 100}, 200, 64, 80, 200},
        SampleCase{"VolumeCappedAt64", {.words = 10, .volume = 200}, 20, 64, 0, 20},
        // Outside what a tracker writes, mended so no position leaves the block:
        SampleCase{
            "LoopStartBeyondTheDataIsNoLoop", {.words = 50, .repeatStart = 60, .repeatLength = 10}, 100, 64, 0, 100},
        SampleCase{"LongSampleCutTo16BitOffsets",
                   {.words = 40000, .repeatStart = 30000, .repeatLength = 10000},
                   65534,
                   64,
                   60000,
                   65534}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct MemoryCase {
    const char* name;
    uint32_t heapKiB;
    std::vector<RawSample> samples;
    size_t fileBytesKept;  // the file is cut here: the headers claim more
};

class LoaderMemoryTest : public LoaderTest, public ::testing::WithParamInterface<MemoryCase> {
  protected:
    MachineSettings Settings() override {
        MachineSettings settings;
        settings.heapKiB = GetParam().heapKiB;
        return settings;
    }
};

TEST_P(LoaderMemoryTest, FailsWithTwoAndGivesEverythingBack) {
    const MemoryCase& c = GetParam();
    RawMod mod = LayoutModule(31, "M.K.", 1);
    mod.samples = c.samples;
    std::vector<uint8_t> bytes = EncodeRawMod(mod);
    bytes.resize(std::min(bytes.size(), c.fileBytesKept));
    ASSERT_EQ(Load(bytes), kNoMemory);
    EXPECT_EQ(HeapFreeTotal(), HeapCapacity());
    EXPECT_EQ(HeapLargestFreeBlock(), HeapCapacity());
    EXPECT_EQ(loadedModule.headerBlock, nullptr);
    for (const SampleInfo& sample : loadedModule.sampleTable) EXPECT_EQ(sample.data, nullptr);
    for (uint8_t* block : loadedModule.patternBlocks) EXPECT_EQ(block, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Shortages, LoaderMemoryTest,
    ::testing::Values(
        // 16 KiB less the header leaves no room for a 3 KiB file and its reserve.
        MemoryCase{"FileTooLarge", 16, {RawSample{.words = 1000}}, SIZE_MAX},
        // 48 KiB: the header and samples 1 and 2 fit, the 50000 bytes of sample 3 do not.
        MemoryCase{
            "ThirdSample", 48, {RawSample{.words = 500}, RawSample{.words = 500}, RawSample{.words = 25000}}, 4000},
        // The samples leave 1024 bytes at most for the two patterns.
        MemoryCase{"Patterns", 48, {RawSample{.words = 10000}, RawSample{.words = 12000}}, 4000}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(LoaderTest, MissingFileGivesOneAndTakesNothing) {
    EXPECT_EQ(LoadModule("nothere.mod"), kCannotOpen);
    EXPECT_EQ(HeapFreeTotal(), HeapCapacity());
    EXPECT_EQ(loadedModule.headerBlock, nullptr);
    EXPECT_TRUE(IoChecksOn());  // the program's checked files stay checked
}

TEST_F(LoaderTest, FreeModuleGivesEveryBlockBack) {
    ASSERT_EQ(Load(EncodeRawMod(LayoutModule(31, "M.K.", 5))), kLoaded);
    EXPECT_LT(HeapFreeTotal(), HeapCapacity());
    FreeModule();
    EXPECT_EQ(HeapFreeTotal(), HeapCapacity());
    EXPECT_EQ(HeapLargestFreeBlock(), HeapCapacity());
    for (uint8_t* block : loadedModule.patternBlocks) EXPECT_EQ(block, nullptr);
    FreeModule();  // nothing left to give back twice
    EXPECT_EQ(HeapFreeTotal(), HeapCapacity());
}

// Files no tracker writes load without reading or writing outside a block
// (the sanitizer build watches that); what the file lacks reads as zeros.
TEST_F(LoaderTest, FileShorterThanItsHeaderLoadsWithZerosForTheRest) {
    const std::pair<size_t, int> kSizeSamples[] = {{0, 15}, {100, 15}, {1083, 31}};
    for (auto [size, sampleCount] : kSizeSamples) {
        std::vector<uint8_t> bytes = EncodeRawMod(LayoutModule(31, "M.K.", 0));
        bytes.resize(size);
        ASSERT_EQ(Load(bytes), kLoaded) << size << " bytes";
        EXPECT_EQ(loadedModule.sampleCount, sampleCount) << size << " bytes";
        EXPECT_EQ(loadedModule.patternCount, 1);
        EXPECT_TRUE(std::all_of(loadedModule.patternBlocks[0], loadedModule.patternBlocks[0] + 1024,
                                [](uint8_t b) { return b == 0; }));
        const SampleInfo& first = loadedModule.sampleTable[0];
        if (size > 43) {  // the header of sample 1 is in the file, its data are not
            ASSERT_NE(first.data, nullptr);
            EXPECT_TRUE(std::all_of(first.data, first.data + first.endOffset, [](int8_t b) { return b == 0; }));
        } else {
            EXPECT_EQ(first.data, nullptr);
        }
        FreeModule();
    }
}

TEST_F(LoaderTest, OrderEntriesAbove127NameThePatternOfTheirLowSevenBits) {
    RawMod mod = LayoutModule(31, "M.K.", 1);
    mod.orders[0] = 0x81;
    mod.orders[1] = 0xFF;
    ASSERT_EQ(Load(EncodeRawMod(mod)), kLoaded);
    EXPECT_EQ(loadedModule.orderTable[0], 1);
    EXPECT_EQ(loadedModule.orderTable[1], 127);
    EXPECT_EQ(loadedModule.patternCount, 128);
    for (int p = 0; p < 128; ++p) EXPECT_NE(loadedModule.patternBlocks[p], nullptr) << p;
}

}  // namespace
