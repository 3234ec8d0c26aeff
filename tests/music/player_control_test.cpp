// Starting and stopping as the programs see it: results, the timer, its
// vector, the interrupt mask, the speaker gate, the heap, and the samples
// that reach the devices.
#include "machine/bios/bios_data.h"
#include "machine/core/interrupts.h"
#include "machine/pic/pic.h"
#include "machine/pit/pit.h"
#include "machine/runtime/heap.h"
#include "machine/runtime/programs.h"
#include "machine/runtime/stop.h"
#include "machine/sound/sound.h"
#include "music/mixer.h"
#include "music/mod_player.h"
#include "tests/music/music_fixture.h"
#include "tests/music/raw_mod.h"

namespace {

constexpr uint64_t kMillisecondNs = 1'000'000;
// This is the DSP write port that DetectSoundBlaster reports under default settings; the Sound
// Blaster start test also claims it for a fake DSP.
constexpr uint16_t kDsp = 0x22C;

// One note on channel 1 from the first row, a looped sample of constant 64.
std::vector<uint8_t> NoteModule(uint16_t words = 500) {
    // Every sample byte is 64 and the loop covers all 2 * words bytes, so a started note holds one
    // constant level. The B00 on row 63 sends the song back to position 0 for as long as it plays,
    // and other.mod's 3000 words make it the larger module.
    RawMod mod;
    mod.samples = {RawSample{.words = words,
                             .volume = 64,
                             .repeatStart = 0,
                             .repeatLength = words,
                             .data = std::vector<int8_t>(2u * words, 64)}};
    mod.patterns.resize(1);
    PutCell(mod.patterns[0], 0, 0, {.period = 428, .sample = 1});
    PutCell(mod.patterns[0], 63, 0, {.effect = 0xB, .parameter = 0});
    return EncodeRawMod(mod);
}

// What the player takes over and must give back.
struct SystemState {
    InterruptHandler timerVector;
    uint32_t timerPeriod;
    uint8_t mask;
    uint8_t speakerBits;
    size_t heapFree;
    bool operator==(const SystemState&) const = default;
};

SystemState Snapshot() {
    // Bits 0 and 1 of port B are the PC's timer 2 gate and speaker enable; the rest of the port is
    // left out of the comparison.
    return {GetIntVec(0x08), PitChannel0Period(), PicMask(), static_cast<uint8_t>(PitPortB() & 0x03), HeapFreeTotal()};
}

std::vector<uint8_t> dspWrites;
void RecordDspWrite(uint16_t, uint8_t value) { dspWrites.push_back(value); }
// Answers every read with 0, so the DSP never shows bit 7, its busy bit.
uint8_t DspReady(uint16_t) { return 0x00; }

class PlayerTest : public MusicTest {
  protected:
    void SetUp() override {
        MusicTest::SetUp();
        WriteFile("song.mod", NoteModule());
        WriteFile("other.mod", NoteModule(3000));
        // Taken after the fixture's SetUp, so it is the state with the player initialised but
        // idle.
        idle = Snapshot();
    }
    SystemState idle;
};

TEST_F(PlayerTest, StopWithoutAStartDoesNothing) {
    StopModule();
    EXPECT_EQ(Snapshot(), idle);
}

TEST_F(PlayerTest, FailedStartsLeaveThePlayerIdle) {
    // With neither port given there is nothing to play through, and a missing file fails at
    // opening; neither failure may change anything.
    EXPECT_EQ(StartModule("song.mod", 0, 0, 8000), kStartNoOutput);
    EXPECT_EQ(Snapshot(), idle);
    EXPECT_EQ(StartModule("nothere.mod", kPrinterDataPort1, 0, 8000), kStartCannotOpen);
    EXPECT_EQ(Snapshot(), idle);
}

class SmallHeapPlayerTest : public PlayerTest {
  protected:
    MachineSettings Settings() override {
        MachineSettings settings;
        settings.heapKiB = 16;
        return settings;
    }
};

TEST_F(SmallHeapPlayerTest, ModuleTooLargeForTheHeapGivesTwo) {
    EXPECT_EQ(StartModule("other.mod", kPrinterDataPort1, 0, 8000), kStartNoMemory);
    EXPECT_EQ(Snapshot(), idle);
}

TEST_F(PlayerTest, StartOnTheSoundBlasterSetsTheDspTimerAndMask) {
    dspWrites.clear();
    ClaimPorts(kDsp, kDsp, DspReady, RecordDspWrite);
    ASSERT_EQ(StartModule("song.mod", kDsp, 0, 8000), kStartPlaying);
    // Command 0x40, set time constant, and its operand are written once at start.
    EXPECT_EQ(dspWrites, (std::vector<uint8_t>{0x40, 0xCE}));
    // 1193180 / 8000 = 149.1, kept as 149 PIT clocks, which gives about 8008 interrupts a second.
    EXPECT_EQ(PitChannel0Period(), 149u);
    // IRQ 0, the timer, and IRQ 1, the keyboard, are unmasked.
    EXPECT_EQ(PicMask() & 0x03, 0);
    EXPECT_EQ(PitPortB() & 0x03, 0x03);
    EXPECT_EQ(GetIntVec(0x08), TimerHandlerMono);
    RunFor(kMillisecondNs);
    // A millisecond holds about eight interrupts. Each one writes 0x10, the direct-output command,
    // and then its sample, which is the silent 128 before the first row.
    ASSERT_GE(dspWrites.size(), 6u);
    EXPECT_EQ(dspWrites[2], 0x10);
    EXPECT_EQ(dspWrites[3], 128);
}

struct PortCase {
    const char* name;
    uint16_t first;
    uint16_t second;
    bool stereo;
    uint16_t playedFirst;
    uint16_t playedSecond;
};

class PlayerPortTest : public PlayerTest, public ::testing::WithParamInterface<PortCase> {};

TEST_P(PlayerPortTest, OnePortPlaysMonoTwoPlayStereo) {
    const PortCase& c = GetParam();
    // The DSP case plays through whatever port detection reports.
    uint16_t first = c.first == kDsp ? DetectSoundBlaster() : c.first;
    ASSERT_EQ(StartModule("song.mod", first, c.second, 8000), kStartPlaying);
    EXPECT_EQ(GetIntVec(0x08), c.stereo ? TimerHandlerStereo : TimerHandlerMono);
    EXPECT_EQ(mixer.firstPort, c.playedFirst);
    EXPECT_EQ(mixer.secondPort, c.playedSecond);
    ForgetHeard();
    RunFor(1000 * kMillisecondNs);
    // One second at 149 clocks an interrupt is 1193180 / 149 = 8007.9 samples on channel 0.
    // Channel 1 hears the same count in stereo and nothing in mono.
    EXPECT_NEAR(static_cast<double>(HeardValues(0).size()), 8008, 1);
    EXPECT_EQ(HeardValues(1).size(), c.stereo ? HeardValues(0).size() : 0u);
}

// When only a second port is given, it becomes the single mono port.
INSTANTIATE_TEST_SUITE_P(Ports, PlayerPortTest,
                         ::testing::Values(PortCase{"SecondOnly", 0, 0x378, false, 0x378, 0},
                                           PortCase{"SoundBlaster", kDsp, 0, false, kDsp, 0},
                                           PortCase{"Speaker", 0x42, 0, false, 0x42, 0},
                                           PortCase{"SoundBlasterAndPrinterPort", kDsp, 0x378, true, kDsp, 0x378},
                                           PortCase{"TwoPrinterPorts", 0x378, 0x278, true, 0x378, 0x278}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The first interrupt is a tick; the first row is read on the sixth, after
// that interrupt's sample was written.
TEST_F(PlayerTest, FirstRowSoundsAfterFiveTicks) {
    ASSERT_EQ(StartModule("song.mod", kPrinterDataPort1, 0, 8000), kStartPlaying);
    RunFor(200 * kMillisecondNs);
    std::vector<uint8_t> values = HeardValues();
    ASSERT_GT(values.size(), 802u);
    // Ticks fall 160 interrupts apart, starting with the first: interrupts 0, 160, ..., 800 are
    // ticks 1 to 6. The sixth tick reads the row only after writing its own sample, so samples 0
    // to 800 are all silence.
    for (size_t i = 0; i <= 800; ++i) ASSERT_EQ(values[i], 128) << "sample " << i;
    EXPECT_EQ(values[801], 128 + 16);
    // Each sample is stamped at its own interrupt, 149 PIT clocks apart.
    const std::vector<SinkSample>& heard = Heard();
    // 149 PIT clocks is about 124.9 microseconds.
    EXPECT_NEAR(static_cast<double>(heard[101].timeNs - heard[100].timeNs), 149e9 / kPitClockHz, 1.0);
}

TEST_F(PlayerTest, StopGivesBackTimerVectorMaskSpeakerAndMemory) {
    // An arbitrary mask with the timer and keyboard lines masked, so that the restore can be seen.
    PortOut(kPicMaskPort, 0xBB);
    idle = Snapshot();
    ASSERT_EQ(StartModule("song.mod", 0x42, 0, 8000), kStartPlaying);
    RunFor(10 * kMillisecondNs);
    StopModule();
    SystemState stopped = Snapshot();
    EXPECT_EQ(stopped.timerVector, idle.timerVector);
    // Period 0x10000 is divisor 0, the PIT's slowest rate, about 18.2 Hz.
    EXPECT_EQ(stopped.timerPeriod, 0x10000u);
    EXPECT_EQ(stopped.mask, 0xB8);  // the saved mask, timer and keyboard open
    EXPECT_EQ(stopped.speakerBits, 0);
    EXPECT_EQ(stopped.heapFree, HeapCapacity());
    // Stop writes the saved mask back, whatever became of it while playing.
    ASSERT_EQ(StartModule("song.mod", 0x42, 0, 8000), kStartPlaying);
    // While playing, every line but the timer and keyboard is masked.
    PortOut(kPicMaskPort, 0xFC);
    StopModule();
    EXPECT_EQ(PicMask(), 0xB8);
}

TEST_F(PlayerTest, SecondStartReplacesTheFirstModule) {
    ASSERT_EQ(StartModule("other.mod", kPrinterDataPort1, 0, 8000), kStartPlaying);
    size_t otherAlone = HeapCapacity() - HeapFreeTotal();
    StopModule();
    PortOut(kPicMaskPort, 0xBB);
    ASSERT_EQ(StartModule("song.mod", kPrinterDataPort1, 0, 8000), kStartPlaying);
    RunFor(10 * kMillisecondNs);
    ASSERT_EQ(StartModule("other.mod", kPrinterDataPort1, 0, 8000), kStartPlaying);
    // Heap use equals that of other.mod alone, so the replaced module's memory was given back.
    EXPECT_EQ(HeapCapacity() - HeapFreeTotal(), otherAlone);
    StopModule();
    // This is 0xBB with bits 0 and 1 cleared.
    EXPECT_EQ(PicMask(), 0xB8);
}

TEST_F(PlayerTest, BiosClockStandsStillWhileMusicPlays) {
    // Reads the BIOS tick count word in the BIOS data area.
    auto ticks = [] { return PeekWord(kBiosDataSegment, kBdaTimerTicks); };
    ASSERT_EQ(StartModule("song.mod", kPrinterDataPort1, 0, 8000), kStartPlaying);
    uint16_t before = ticks();
    RunFor(1000 * kMillisecondNs);
    EXPECT_EQ(ticks(), before);
    StopModule();
    RunFor(1000 * kMillisecondNs);
    // After the stop the timer runs at divisor 0x10000: 1193180 / 65536 = 18.2 ticks in the
    // second.
    EXPECT_NEAR(ticks(), before + 18, 1);
}

// Rates below what the timer's low byte carries play at the slowest rate.
TEST_F(PlayerTest, RateTooLowForTheTimerPlaysAtTheSlowestRate) {
    for (uint16_t rate : {0, 1000, 4660}) {
        ASSERT_EQ(StartModule("song.mod", kPrinterDataPort1, 0, rate), kStartPlaying);
        // 1193180 / 4660 = 256.05, which does not fit a byte, and a rate of 0 has no quotient. All
        // three rates give 255, about 4679 Hz.
        EXPECT_EQ(PitChannel0Period(), 255u) << rate;
    }
}

// The music never outlives the program, whichever way the program ends.
const char* programModule = "song.mod";
void ProgramThatFailsWhilePlaying() {
    InitModPlayer();
    // The result is ignored; only what RunProgram leaves behind is checked.
    StartModule(programModule, kPrinterDataPort1, 0, 8000);
    RunFor(10 * kMillisecondNs);
    // Ends the program through the run-time error path while the music plays.
    RunErrorStop(2);
}
void ProgramThatForgetsToStop() {
    InitModPlayer();
    StartModule(programModule, kPrinterDataPort1, 0, 8000);
}

TEST_F(PlayerTest, ProgramEndStopsTheMusic) {
    for (auto body : {ProgramThatFailsWhilePlaying, ProgramThatForgetsToStop}) {
        RunProgram(body);
        SystemState after = Snapshot();
        EXPECT_EQ(after.timerVector, idle.timerVector);
        EXPECT_EQ(after.timerPeriod, 0x10000u);
        EXPECT_EQ(after.heapFree, HeapCapacity());
    }
}

struct DetectCase {
    const char* name;
    SoundCard card;
    uint16_t base;
    uint16_t expected;
};

class DetectTest : public MusicTest, public ::testing::WithParamInterface<DetectCase> {
  protected:
    // GoogleTest sets the parameter before SetUp, which calls Settings, so each case builds its
    // machine with its own card and base.
    MachineSettings Settings() override {
        MachineSettings settings;
        settings.soundCard = GetParam().card;
        settings.soundBlasterPort = GetParam().base;
        return settings;
    }
};

// A found card answers at its base + 0xC; with no card the result is 0.
TEST_P(DetectTest, FindsTheDspThatAnswersItsReset) { EXPECT_EQ(DetectSoundBlaster(), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Bases, DetectTest,
                         ::testing::Values(DetectCase{"At210", SoundCard::SoundBlaster, 0x210, 0x21C},
                                           DetectCase{"At220", SoundCard::SoundBlaster, 0x220, 0x22C},
                                           DetectCase{"At240", SoundCard::SoundBlaster, 0x240, 0x24C},
                                           DetectCase{"At260", SoundCard::SoundBlaster, 0x260, 0x26C},
                                           DetectCase{"None", SoundCard::None, 0x220, 0}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The reader probes the DSP before every start, also while it plays through it.
TEST_F(PlayerTest, DetectWhilePlayingKeepsTheMusicGoing) {
    ASSERT_EQ(StartModule("song.mod", DetectSoundBlaster(), 0, 8000), kStartPlaying);
    RunFor(200 * kMillisecondNs);
    // Probing again while the DSP plays through kDsp still finds it.
    EXPECT_EQ(DetectSoundBlaster(), kDsp);
    ForgetHeard();
    RunFor(10 * kMillisecondNs);
    std::vector<uint8_t> values = HeardValues();
    ASSERT_FALSE(values.empty());
    // 128 + 16 is the level the constant note plays at, so output went on after the probe.
    EXPECT_EQ(values.back(), 128 + 16);
}

}  // namespace
