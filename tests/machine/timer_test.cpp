// IRQ 0 from the timer through the interrupt controller, as a program that
// reprograms the timer and installs its own handler sees it.
#include "machine/bios/bios.h"
#include "machine/bios/bios_data.h"
#include "machine/pic/pic.h"
#include "machine/pit/pit.h"
#include "machine/runtime/programs.h"
#include "machine/runtime/stop.h"
#include "tests/machine/machine_fixture.h"

namespace {

// Shared with CountingHandler, which runs as the interrupt handler, and reset in SetUp for each
// test.
int ticks = 0;
bool acknowledge = true;
std::vector<uint64_t> tickTimes;

// Replaces the BIOS handler on vector 8. Without an EOI, the controller delivers no further IRQ 0.
void CountingHandler(Registers&) {
    ++ticks;
    tickTimes.push_back(MachineNowNs());
    if (acknowledge) PortOut(kPicCommandPort, kPicEndOfInterrupt);
}

class TimerTest : public MachineTest {
  protected:
    void SetUp() override {
        // The machine must exist before its vector can be set.
        MachineTest::SetUp();
        ticks = 0;
        acknowledge = true;
        tickTimes.clear();
        SetIntVec(0x08, CountingHandler);
    }
    // Sends the mode byte, then the count's low and high bytes. The timer runs at 1193180 Hz, so
    // ticks come 1193180 / count times a second; 149 gives about 8008.
    void SetRate(uint16_t count) {
        PortOut(kPitControlPort, 0x36);
        PortOut(kPitChannel0Port, count & 0xFF);
        PortOut(kPitChannel0Port, count >> 8);
    }
};

TEST_F(TimerTest, Irq0ComesAtTheRateTheCountSets) {
    SetRate(149);  // about 8008 a second
    RunFor(1'000'000'000);
    // 1193180 / 149 is 8007 ticks. Each gap should be 149e9 / 1193180, about 124,877 ns, within 1
    // µs.
    EXPECT_NEAR(ticks, 1193180 / 149, 1);
    ASSERT_GE(tickTimes.size(), 2u);
    // Each tick is delivered at its own time, not in bursts.
    for (size_t i = 1; i < tickTimes.size(); ++i)
        ASSERT_NEAR(static_cast<double>(tickTimes[i] - tickTimes[i - 1]), 149e9 / 1193180, 1000.0) << i;
}

TEST_F(TimerTest, ALongBlockCopyLetsEachTickInAtItsOwnTime) {
    SetRate(149);
    std::vector<uint8_t> picture(64000, 7);
    uint64_t start = MachineNowNs();
    // The copy costs 1000 ns a byte, i.e. 64 ms for 64000 bytes, plus 1000 ns for each handler's
    // EOI write. That is about 64.5 ms, or some 517 ticks, and each still arrives on its own
    // schedule.
    CopyToMemory(0xA000, 0, picture.data(), picture.size());
    uint64_t elapsed = MachineNowNs() - start;
    EXPECT_EQ(elapsed, 64'000'000u + 1000 * static_cast<uint64_t>(ticks));  // bytes, and each handler's EOI
    EXPECT_NEAR(ticks, elapsed * 1e-9 * 1193180 / 149, 1);
    for (size_t i = 1; i < tickTimes.size(); ++i)
        ASSERT_NEAR(static_cast<double>(tickTimes[i] - tickTimes[i - 1]), 149e9 / 1193180, 1500.0) << i;
}

TEST_F(TimerTest, CountZeroGivesTheBiosRate) {
    // Count 0 gives about 18.2 ticks a second, so 182 in 10 s.
    RunFor(10'000'000'000ull);
    EXPECT_NEAR(ticks, 182, 1);
}

TEST_F(TimerTest, DisabledInterruptsHoldTicksBackAndMergeThem) {
    SetRate(1193);  // 1000 a second
    DisableInterrupts();
    RunFor(50'000'000);
    EXPECT_EQ(ticks, 0);
    EnableInterrupts();
    EXPECT_EQ(ticks, 1);  // fifty ticks fell due, the controller held one request
}

TEST_F(TimerTest, MaskedLineIsNotDelivered) {
    SetRate(1193);
    // Bit 0 of the mask register is IRQ 0. RunFor(0) after unmasking lets the held request in at
    // once.
    PortOut(kPicMaskPort, static_cast<uint8_t>(PortIn(kPicMaskPort) | 0x01));
    RunFor(20'000'000);
    EXPECT_EQ(ticks, 0);
    PortOut(kPicMaskPort, static_cast<uint8_t>(PortIn(kPicMaskPort) & ~0x01));
    RunFor(0);
    EXPECT_EQ(ticks, 1);
}

TEST_F(TimerTest, NoSecondDeliveryBeforeEndOfInterrupt) {
    SetRate(1193);
    // Without an EOI, the one delivered tick stays in service, so twenty due ticks give one call
    // until the EOI is sent.
    acknowledge = false;
    RunFor(20'000'000);
    EXPECT_EQ(ticks, 1);
    PortOut(kPicCommandPort, kPicEndOfInterrupt);
    RunFor(0);
    EXPECT_EQ(ticks, 2);
}

// A handler that ends the run while it works: the stop waits for the
// handler to return, and the stop handlers then find a working machine.
int ticksInStopHandler = 0;
void SpinningHandler(Registers&) {
    // 5000 reads at 1000 ns each take about 5 ms, so the 1 s limit can fall while this handler
    // runs.
    for (int i = 0; i < 5000; ++i) PortIn(0x3DA);
    PortOut(kPicCommandPort, kPicEndOfInterrupt);
}
void CountTicksWhileStopping() {
    // At about 18.2 ticks a second, 200 ms should add 3 or 4 to the BIOS tick word, which the test
    // checks as 4 ± 1.
    uint32_t start = PeekWord(kBiosDataSegment, kBdaTimerTicks);
    RunFor(200'000'000);
    ticksInStopHandler = PeekWord(kBiosDataSegment, kBdaTimerTicks) - start;
}
// Saved so the stop handler can put the BIOS timer handler back before it counts ticks.
InterruptHandler biosTimer = nullptr;
void ProgramWithBusyHandler() {
    AddStopHandler([] {
        SetIntVec(0x08, biosTimer);
        CountTicksWhileStopping();
    });
    biosTimer = GetIntVec(0x08);
    SetIntVec(0x08, SpinningHandler);
    for (;;) PortIn(0x60);
}

TEST(StopInsideAHandler, WaitsForTheHandlerAndLeavesInterruptsWorking) {
    MachineSettings settings;
    settings.maxTimeNs = 1'000'000'000;
    CreateMachine(settings);
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunProgram(ProgramWithBusyHandler), 124);
    testing::internal::GetCapturedStderr();
    // Nothing is still in service, so the spinning handler's EOI was given before the stop
    // handlers ran.
    EXPECT_EQ(PicInService(), 0);
    EXPECT_NEAR(ticksInStopHandler, 4, 1);  // the BIOS clock runs again
    DestroyMachine();
}

TEST(BiosTimer, CountsTheTickWordAt18Hz) {
    CreateMachine(MachineSettings{});
    // 5 s at about 18.2 ticks a second is 91.
    RunFor(5'000'000'000ull);
    uint32_t tickWord = PeekWord(kBiosDataSegment, kBdaTimerTicks);
    EXPECT_NEAR(tickWord, 91, 1);
    DestroyMachine();
}

TEST(Clock, SafePointsChargeTheirCost) {
    CreateMachine(MachineSettings{});
    uint64_t start = MachineNowNs();
    PortIn(0x3DA);
    // A port read and a memory write each charge 1000 ns, and a call to interrupt 16h charges
    // 10000 ns.
    EXPECT_EQ(MachineNowNs() - start, 1000u);
    start = MachineNowNs();
    PokeByte(0x0040, 0x17, 0);
    EXPECT_EQ(MachineNowNs() - start, 1000u);
    start = MachineNowNs();
    Registers regs;
    regs.ax = 0x0100;
    Intr(0x16, regs);
    EXPECT_EQ(MachineNowNs() - start, 10000u);
    DestroyMachine();
}

}  // namespace
