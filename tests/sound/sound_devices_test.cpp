// The sound devices through their ports, as a driver sees them, and the
// samples they hand to the host.
#include <gtest/gtest.h>

#include <vector>

#include "machine/core/ports.h"
#include "machine/machine.h"
#include "machine/pit/pit.h"
#include "machine/sound/sound.h"

namespace {

struct Heard {
    int channel;
    uint8_t value;
    uint64_t timeNs;
};
std::vector<Heard> heard;
void Record(int channel, uint8_t value, uint64_t timeNs) { heard.push_back({channel, value, timeNs}); }

class SoundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        CreateMachine(Settings());
        heard.clear();
        SetSoundSink(Record);
    }
    void TearDown() override { DestroyMachine(); }
    virtual MachineSettings Settings() { return MachineSettings{}; }

    static constexpr uint16_t kBase = 0x220;
    void Reset() {
        PortOut(kBase + kDspResetOffset, 1);
        PortOut(kBase + kDspResetOffset, 0);
    }
    void Dsp(std::initializer_list<uint8_t> bytes) {
        for (uint8_t b : bytes) PortOut(kBase + kDspWriteOffset, b);
    }
    std::vector<uint8_t> Values() {
        std::vector<uint8_t> values;
        for (const Heard& h : heard) values.push_back(h.value);
        return values;
    }
};

TEST_F(SoundTest, DspAnswersItsResetWithAA) {
    EXPECT_EQ(PortIn(kBase + kDspReadStatusOffset) & kDspDataWaitingBit, 0);
    PortOut(kBase + kDspResetOffset, 1);
    EXPECT_EQ(PortIn(kBase + kDspWriteOffset) & kDspBusyBit, 0);  // ready while the reset is held
    PortOut(kBase + kDspResetOffset, 0);
    EXPECT_NE(PortIn(kBase + kDspReadStatusOffset) & kDspDataWaitingBit, 0);
    EXPECT_EQ(PortIn(kBase + kDspReadDataOffset), 0xAA);
    EXPECT_EQ(PortIn(kBase + kDspReadStatusOffset) & kDspDataWaitingBit, 0);
}

// Each direct-output command takes the next byte as a sample; the time
// constant's byte is no command; with its speaker off the DSP is silent.
TEST_F(SoundTest, DirectOutputGivesOneSamplePerByte) {
    Reset();
    Dsp({0x10, 0x55});
    Dsp({0xD1, 0x10, 0x66, 0x40, 0xD3, 0x10, 0x77});
    Dsp({0xD3, 0x10, 0x88});
    Dsp({0xD1, 0x10, 0x99});
    Reset();  // a reset switches the speaker off again
    Dsp({0x10, 0xAA});
    EXPECT_EQ(Values(), (std::vector<uint8_t>{128, 0x66, 0x77, 128, 0x99, 128}));
}

class OtherBaseTest : public SoundTest {
  protected:
    MachineSettings Settings() override {
        MachineSettings settings;
        settings.soundBlasterPort = 0x240;
        return settings;
    }
};

TEST_F(OtherBaseTest, DspSitsAtItsBaseOnly) {
    PortOut(0x246, 1);
    PortOut(0x246, 0);
    EXPECT_EQ(PortIn(0x24A), 0xAA);
    Reset();
    EXPECT_EQ(PortIn(kBase + kDspReadDataOffset), 0xFF);  // nothing at 220h
}

class NoSoundCardTest : public SoundTest {
  protected:
    MachineSettings Settings() override {
        MachineSettings settings;
        settings.soundCard = SoundCard::None;
        return settings;
    }
};

TEST_F(NoSoundCardTest, NoDspAnswers) {
    Reset();
    EXPECT_EQ(PortIn(kBase + kDspReadDataOffset), 0xFF);
    Dsp({0xD1, 0x10, 0x55});
    EXPECT_TRUE(heard.empty());
}

// One sample per count, while port 61h has the gate and the speaker on.
TEST_F(SoundTest, SpeakerCountsBecomeLevels) {
    PortOut(kPitControlPort, 0x90);
    PortOut(kPitChannel2Port, 33);
    PortOut(kSystemControlPortB, 0x03);
    PortOut(kPitChannel2Port, 33);
    PortOut(kPitChannel2Port, 1);
    PortOut(kPitChannel2Port, 63);
    PortOut(kSystemControlPortB, 0x01);
    PortOut(kPitChannel2Port, 63);
    EXPECT_EQ(Values(), (std::vector<uint8_t>{132, 4, 252}));
    EXPECT_EQ(SpeakerLevel(200), 255);
}

TEST_F(SoundTest, PrinterPortDacsTakeBytesAsTheyAre) {
    PortOut(kPrinterDataPort1, 0x12);
    PortOut(kPrinterDataPort2, 0x34);
    PortOut(kPrinterDataPort1, 0x56);
    EXPECT_EQ(PortIn(kPrinterDataPort1), 0x56);
    EXPECT_EQ(PortIn(kPrinterDataPort2), 0x34);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(Values(), (std::vector<uint8_t>{0x12, 0x34, 0x56}));
}

// The first device to sound is channel 0, any other beside it channel 1;
// every sample carries the machine time of its write.
TEST_F(SoundTest, ChannelsFollowTheOrderDevicesFirstSound) {
    Reset();
    PortOut(kPrinterDataPort2, 1);
    Dsp({0xD1, 0x10, 2});
    PortOut(kPrinterDataPort2, 3);
    PortOut(kPrinterDataPort1, 4);
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[0].channel, 0);
    EXPECT_EQ(heard[1].channel, 1);
    EXPECT_EQ(heard[2].channel, 0);
    EXPECT_EQ(heard[3].channel, 1);
    uint64_t before = MachineNowNs();
    PortOut(kPrinterDataPort2, 5);
    EXPECT_EQ(heard.back().timeNs, before);
}

}  // namespace
