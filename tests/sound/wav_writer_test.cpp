// The WAV capture: frames as the devices were given samples, its rate from
// the first module's timer rate.
#include "host/common/wav_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "machine/core/ports.h"
#include "machine/machine.h"
#include "machine/pit/pit.h"

namespace {

// Reads the whole file as bytes; a file that cannot be opened gives an empty vector.
std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Builds a little-endian unsigned value from `bytes` bytes starting at `at`. It walks from the
// highest byte down, so each shift moves the bytes already read up by eight bits: the bytes 48h
// 1Fh give 1F48h = 8008.
uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | b[at + i];
    return value;
}

class WavTest : public ::testing::Test {
  protected:
    void SetUp() override {
        CreateMachine(MachineSettings{});
        // The process id in the name keeps test processes that run at the same time from sharing
        // one file.
        path = (std::filesystem::temp_directory_path() / ("kv8wav" + std::to_string(getpid()) + ".wav")).string();
        StartWavCapture();
    }
    void TearDown() override {
        DestroyMachine();
        // Runs even when the test stopped before the file was written; removing a missing file
        // only returns an error code.
        std::remove(path.c_str());
    }
    void SetTimerCount(uint16_t count) {
        // 36h selects PIT channel 0, low-then-high byte access, mode 3, binary, so the two writes
        // below must come low byte first.
        PortOut(kPitControlPort, 0x36);
        PortOut(kPitChannel0Port, count & 0xFF);
        PortOut(kPitChannel0Port, count >> 8);
    }
    std::string path;
};

TEST_F(WavTest, MonoFramesAtTheRateOfTheFirstModule) {
    // The sample is still kept as a frame, the 7 at the start of the data, even though it fixes no
    // rate.
    WavCaptureSink(0, 7, 0);  // still at the BIOS's 18.2 Hz: settles nothing
    SetTimerCount(149);
    WavCaptureSink(0, 128, 0);
    SetTimerCount(200);  // a later module's rate does not count
    WavCaptureSink(0, 255, 0);
    ASSERT_TRUE(FinishWavCapture(path));
    std::vector<uint8_t> b = ReadAll(path);
    // 44 header bytes, three one-byte mono frames, and one pad byte, because RIFF chunks are
    // padded to an even length.
    ASSERT_EQ(b.size(), 44u + 3 + 1);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    EXPECT_EQ(Le(b, 4, 4), b.size() - 8);
    EXPECT_EQ(Le(b, 20, 2), 1u);     // PCM
    EXPECT_EQ(Le(b, 22, 2), 1u);     // mono
    // 1193180 / 149 is 8007.9, so the rate is rounded, not truncated.
    EXPECT_EQ(Le(b, 24, 4), 8008u);  // 1193180 / 149
    EXPECT_EQ(Le(b, 34, 2), 8u);
    EXPECT_EQ(Le(b, 40, 4), 3u);
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + 44, b.begin() + 47), (std::vector<uint8_t>{7, 128, 255}));
}

TEST_F(WavTest, SecondChannelMakesItStereo) {
    SetTimerCount(149);
    WavCaptureSink(0, 10, 0);  // a mono stretch first: its right side is silence
    WavCaptureSink(0, 20, 0);
    WavCaptureSink(1, 21, 0);
    WavCaptureSink(0, 30, 0);
    WavCaptureSink(1, 31, 0);
    ASSERT_TRUE(FinishWavCapture(path));
    std::vector<uint8_t> b = ReadAll(path);
    EXPECT_EQ(Le(b, 22, 2), 2u);
    // The byte rate is channels times rate times one byte per sample: 2 × 8008.
    EXPECT_EQ(Le(b, 28, 4), 2u * 8008);
    EXPECT_EQ(Le(b, 32, 2), 2u);
    // The right side of the first frame is 128, the 8-bit unsigned silence level, because the
    // second channel had not sounded yet.
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + 44, b.end()), (std::vector<uint8_t>{10, 128, 20, 21, 30, 31}));
}

}  // namespace
