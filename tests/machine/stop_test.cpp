// How programs end: stop handlers newest first, the error stop's message on
// the screen and on standard error, exit codes.
#include "machine/runtime/stop.h"

#include <string>

#include "machine/core/memory.h"
#include "machine/runtime/files.h"
#include "machine/runtime/programs.h"
#include "tests/machine/machine_fixture.h"

namespace {

// Records which handlers ran and in what order. It is a namespace global, so each test clears it
// first.
std::string order;
void First() { order += "1"; }
void Second() { order += "2"; }
void Third() { order += "3"; }
// Calls StopProgram from inside a stop handler, with a code different from the first stop's.
void StopsAgain() {
    order += "x";
    StopProgram(9);
}

// Second is removed, so only First and Third should run. OpenFile on a missing file makes an error
// stop with code 2, so the last line never runs.
void ThreeHandlersThenError() {
    AddStopHandler(First);
    AddStopHandler(Second);
    AddStopHandler(Third);
    RemoveStopHandler(Second);
    DosFile file;
    OpenFile(file, "no-such-file.dat");
    order += "not reached";
}

using StopTest = MachineTest;

TEST_F(StopTest, ErrorStopRunsHandlersNewestFirstThenReports) {
    order.clear();
    testing::internal::CaptureStderr();
    int code = RunProgram(ThreeHandlersThenError);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    // Newest handler first: Third, then First.
    EXPECT_EQ(order, "31");
    EXPECT_EQ(LastStopMessage().rfind("Runtime error 2 at ", 0), 0u);
    EXPECT_NE(err.find(LastStopMessage()), std::string::npos);
    // The message stands on the screen, after the handlers had their turn.
    std::string screen;
    // Reads the first 80 cells of the text screen at B800h, where each even byte is a character
    // and each odd byte its attribute.
    for (uint16_t i = 0; i < 160; i += 2) screen += static_cast<char>(PeekByte(0xB800, i));
    EXPECT_EQ(screen.rfind("Runtime error 2 at ", 0), 0u);
}

void StopWithCode() {
    AddStopHandler(First);
    AddStopHandler(StopsAgain);
    StopProgram(1);
}

TEST_F(StopTest, AStopInsideAHandlerDoesNotSkipTheOthers) {
    order.clear();
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunProgram(StopWithCode), 1);
    testing::internal::GetCapturedStderr();
    // StopsAgain, the newest, runs first. Its StopProgram(9) neither skips First nor changes the
    // exit code from 1, and a plain stop leaves no message.
    EXPECT_EQ(order, "x1");
    EXPECT_TRUE(LastStopMessage().empty());
}

void NormalEnd() { AddStopHandler(First); }

TEST_F(StopTest, NormalEndRunsHandlersWithCodeZero) {
    order.clear();
    EXPECT_EQ(RunProgram(NormalEnd), 0);
    EXPECT_EQ(order, "1");
}

void WriteFailureThenStop() {
    // The text goes to standard output, and the test finds it in the captured standard error once
    // the program stops with code 1.
    WriteStandardOutput("Fehler in Datei bild.pcx\r\n");
    StopProgram(1);
}

TEST_F(StopTest, FailureLinesGoToStandardError) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunProgram(WriteFailureThenStop), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Fehler in Datei bild.pcx"), std::string::npos);
}

void LoopForever() {
    // Each PortIn is a point where machine time advances, 1000 ns each, so the 1 s limit ends the
    // loop.
    for (;;) PortIn(0x60);
}

TEST(TimeLimit, EndsARunawayProgramWith124) {
    MachineSettings s;
    s.maxTimeNs = 1'000'000'000;
    CreateMachine(s);
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunProgram(LoopForever), 124);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("time limit"), std::string::npos);
    DestroyMachine();
}

}  // namespace
