// Programs started in one machine on the headless host: a child sees the
// machine as its parent left it, each program reads its own script (%p) or
// one script drives both, and a key that started the child comes up as a
// physical key would, whichever script runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/run/host_main.h"
#include "machine/bios/bios_data.h"
#include "machine/core/clock.h"
#include "machine/core/interrupts.h"
#include "machine/core/memory.h"
#include "machine/core/ports.h"
#include "machine/keyboard/keyboard.h"
#include "machine/pc_numbers.h"
#include "machine/runtime/program_state.h"
#include "machine/runtime/programs.h"
#include "machine/runtime/stop.h"
#include "tests/support/command_line.h"

namespace fs = std::filesystem;

namespace {

// What the test saw, outside every program's state.
struct Seen {
    uint64_t keyReadNs = 0;
    uint64_t releaseNs = 0;
    int childExit = -1;
    uint8_t childSawMode = 0;
    int parentCounterAfterChild = -1;
    int childCounterAtStart = -1;
    bool parentWentOn = false;
};
Seen seen;

// Module state of the kind programs keep: fresh in each program.
struct CounterState {
    int value = 0;
};
CounterState counter;
[[maybe_unused]] const bool counterKept = RegisterProgramState(counter);

void WaitForKey() {
    Registers regs;
    do {
        regs.ax = ServiceAx(kKeyboardTest);
        Intr(kKeyboardService, regs);
    } while (regs.flags & kZeroFlag);
    regs.ax = ServiceAx(kKeyboardRead);
    Intr(kKeyboardService, regs);
}

void Child() {
    seen.childCounterAtStart = counter.value;
    counter.value = 99;
    seen.childSawMode = PeekByte(kBiosDataSegment, kBdaVideoMode);
    while (PortIn(kKeyboardDataPort) != (kScan2 | kBreakBit)) {}
    seen.releaseNs = MachineNowNs();
    StopProgram(7);
}

void Parent() {
    counter.value = 5;
    Registers regs;
    regs.ax = ServiceAx(kVideoSetMode, 0x13);
    Intr(kVideoService, regs);
    WaitForKey();
    seen.keyReadNs = MachineNowNs();
    ExecProgram("child.exe", seen.childExit);
    seen.parentCounterAfterChild = counter.value;
}

// A child that waits for ever, and a parent that would go on after it.
void EndlessChild() {
    for (;;) RunFor(1'000'000);
}

void ParentGoingOn() {
    ExecProgram("child.exe", seen.childExit);
    seen.parentWentOn = true;
    for (;;) RunFor(1'000'000);
}

class ProgramChainTest : public ::testing::Test {
  protected:
    void SetUp() override {
        seen = Seen{};
        dir = fs::temp_directory_path() / ("kv8chain" + std::to_string(getpid()));
        fs::create_directories(dir);
        std::ofstream(dir / "child.exe") << "";
        AddProgram("parent", Parent);
        AddProgram("child", Child);
    }
    void TearDown() override { fs::remove_all(dir); }
    int Run(const std::string& scriptFlag) {
        CommandLine line({"parent", "--host=headless", "--max-time=5", "--drive=" + dir.string(), scriptFlag});
        testing::internal::CaptureStderr();
        int exitCode = HostMain(line.argc(), line.argv(), "parent");
        testing::internal::GetCapturedStderr();
        return exitCode;
    }
    fs::path dir;
};

TEST_F(ProgramChainTest, TheChildSeesTheMachineAndKeepsItsOwnState) {
    std::ofstream(dir / "all.script") << "wait 100\nkey 2\n";
    EXPECT_EQ(Run("--script=" + (dir / "all.script").string()), 0);
    EXPECT_EQ(seen.childExit, 7) << "the child's stop ends the child only";
    EXPECT_EQ(seen.childSawMode, 0x13) << "the screen as the parent left it";
    EXPECT_EQ(seen.childCounterAtStart, 0) << "fresh module state";
    EXPECT_EQ(seen.parentCounterAfterChild, 5) << "the parent's state back";
}

// The parent's script pauses while the child runs; the key's release,
// 30 ms after its press, still reaches the machine then.
TEST_F(ProgramChainTest, TheStartingKeyComesUpOnTimeWhicheverScriptRuns) {
    for (const char* scripts : {"all", "%p"}) {
        seen = Seen{};
        std::ofstream(dir / "all.script") << "wait 100\nkey 2\n";
        std::ofstream(dir / "parent.script") << "wait 100\nkey 2\n";
        std::ofstream(dir / "child.script") << "wait 1000\n";
        EXPECT_EQ(Run("--script=" + (dir / (std::string(scripts) + ".script")).string()), 0) << scripts;
        EXPECT_LT(seen.keyReadNs, 101'000'000u) << scripts;
        EXPECT_GE(seen.releaseNs, 130'000'000u) << scripts;
        EXPECT_LT(seen.releaseNs, 131'000'000u) << scripts;
    }
}

// A close or the time limit inside the child ends the parent too.
TEST_F(ProgramChainTest, ACloseOrTheTimeLimitInTheChildEndsTheWholeRun) {
    AddProgram("parent", ParentGoingOn);
    AddProgram("child", EndlessChild);
    std::ofstream(dir / "close.script") << "wait 500\nclose\n";
    EXPECT_EQ(Run("--script=" + (dir / "close.script").string()), 0);
    EXPECT_FALSE(seen.parentWentOn);
    seen = Seen{};
    std::ofstream(dir / "none.script") << "";
    EXPECT_EQ(Run("--script=" + (dir / "none.script").string()), 124) << "--max-time=5 covers the whole run";
    EXPECT_FALSE(seen.parentWentOn);
}

// With %p, a program whose script is missing ends the run as a run without
// its script does, instead of waiting for input that never comes.
TEST_F(ProgramChainTest, AMissingScriptOfAChildEndsTheRun) {
    AddProgram("parent", ParentGoingOn);
    AddProgram("child", EndlessChild);
    std::ofstream(dir / "parent.script") << "wait 100\n";
    EXPECT_EQ(Run("--script=" + (dir / "%p.script").string()), 2);
    EXPECT_FALSE(seen.parentWentOn);
}

TEST_F(ProgramChainTest, AProgramWhoseFileIsMissingIsNotStarted) {
    fs::remove(dir / "child.exe");
    std::ofstream(dir / "all.script") << "wait 100\nkey 2\n";
    EXPECT_EQ(Run("--script=" + (dir / "all.script").string()), 0);
    EXPECT_EQ(seen.childExit, 0);
    EXPECT_EQ(seen.releaseNs, 0u);
}

}  // namespace
