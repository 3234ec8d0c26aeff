// The launcher as a person starts it: the start screen, the choice, and
// the programs run in turn in its own machine, on the headless host, with
// a copy of the issue as the drive.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/platform/png_read.h"
#include "tests/reader/headless_run.h"

namespace fs = std::filesystem;

namespace {

const char* const kReaderScript = "wait 1500\ntext reader-ran.txt\nmouse 30 195\nclick left\nwait 500\n";

class LauncherTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const auto& entry : fs::directory_iterator(KV8_DEFAULT_ISSUE_DIR))
            if (entry.path().filename() != "kv8demo") fs::copy(entry.path(), dir / entry.path().filename());
        Write("kv8run.script", DumpsInto(dir.path, kReaderScript));
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    std::string Read(const std::string& name) { return ReadText(dir / name); }
    // Runs the program file there, from elsewhere; returns its exit code,
    // standard error in errors.
    int RunProgramFile(const std::string& program, const std::string& scriptFlag, int maxSeconds = 30) {
        std::string command = std::string(KV8_DEFAULT_ISSUE_DIR) + "/" + program +
                              " --host=headless --max-time=" + std::to_string(maxSeconds) + " --drive='" +
                              dir.path.string() + "' " + scriptFlag + " 2> '" + (dir / "errors.txt").string() + "'";
        int status = std::system(command.c_str());
        errors = Read("errors.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Each program reads its own script (%p).
    int RunLauncher(const std::string& script, int maxSeconds = 30) {
        Write("kv8.script", DumpsInto(dir.path, script));
        return RunProgramFile("kv8", "--script='" + (dir / "%p.script").string() + "'", maxSeconds);
    }
    // One script drives the whole chain.
    int RunLauncherWithOneScript(const std::string& script) {
        Write("all.script", DumpsInto(dir.path, script));
        return RunProgramFile("kv8", "--script='" + (dir / "all.script").string() + "'");
    }
    TempDir dir{"launcher"};
    std::string errors;
};

TEST_F(LauncherTest, TwoRunsTheReaderAlone) {
    fs::copy(fs::path(KV8_DEFAULT_ISSUE_DIR) / "kv8demo", dir / "kv8demo");
    Write("kv8demo.script", DumpsInto(dir.path, "text demo-ran.txt\n"));
    EXPECT_EQ(RunLauncher("wait 300\ntext start.txt\nkey 2\n"), 0) << errors;
    EXPECT_FALSE(fs::exists(dir / "demo-ran.txt"));
    EXPECT_NE(Read("start.txt").find("KORVALIND"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir / "reader-ran.txt"));
}

// The intro runs to its end in the launcher's machine (keys pressed in its
// first scene end the flight, the panning and the closing picture), then
// the reader.
TEST_F(LauncherTest, OneRunsTheIntroAndThenTheReader) {
    fs::copy(fs::path(KV8_DEFAULT_ISSUE_DIR) / "kv8demo", dir / "kv8demo");
    Write("kv8demo.script", DumpsInto(dir.path, "wait 100\nkey n\nwait 3000\nshot title.png\nkey a b c\n"));
    EXPECT_EQ(RunLauncher("wait 300\nkey 1\n", 200), 0) << errors;
    PngImage title;
    ASSERT_TRUE(ReadPng((dir / "title.png").string(), title));
    EXPECT_EQ(title.width, 320) << "the intro's title scene";
    EXPECT_TRUE(fs::exists(dir / "reader-ran.txt"));
}

TEST_F(LauncherTest, OtherKeysAreIgnoredAndAMissingDemoStillRunsTheReader) {
    EXPECT_EQ(RunLauncher("wait 300\nkey a Enter Escape Up 3\ntext still.txt\nkey 1\nwait 100\ntext after.txt\n"), 0)
        << errors;
    EXPECT_NE(Read("still.txt").find("KORVALIND"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir / "reader-ran.txt"));
}

TEST_F(LauncherTest, MissingStartScreenStopsBeforeAnyKey) {
    fs::remove(dir / "kv8start.scr");
    EXPECT_EQ(RunLauncher("key 2\n"), 2);
    EXPECT_NE(errors.find("Datei nicht gefunden"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Modul KV8"), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(dir / "reader-ran.txt"));
}

TEST_F(LauncherTest, ShortStartScreenIsTheWrongFileMode) {
    std::string screen = Read("kv8start.scr");
    Write("kv8start.scr", screen.substr(0, 100));
    EXPECT_EQ(RunLauncher(""), 12);
    EXPECT_NE(errors.find("Falscher Dateimodus"), std::string::npos) << errors;
}

// The reader runs in the launcher's machine: the one script goes on into
// it, and the launcher ends when the reader has quit.
TEST_F(LauncherTest, OneScriptDrivesTheWholeChain) {
    EXPECT_EQ(RunLauncherWithOneScript("wait 300\ntext start.txt\nkey 2\nwait 1500\nshot menu.png\n"
                                       "mouse 30 195\nclick left\nwait 500\ntext end.txt\n"),
              0)
        << errors;
    EXPECT_NE(Read("start.txt").find("KORVALIND"), std::string::npos);
    PngImage menu;
    ASSERT_TRUE(ReadPng((dir / "menu.png").string(), menu));
    EXPECT_EQ(menu.width, 640) << "the reader's menu";
    EXPECT_EQ(menu.height, 480);
}

// Only a program whose file is on the drive can be started.
TEST_F(LauncherTest, AMissingReaderIsNotStartedAndTheLauncherEnds) {
    fs::remove(dir / "kv8run");
    EXPECT_EQ(RunLauncher("wait 300\nkey 2\n"), 0) << errors;
    EXPECT_FALSE(fs::exists(dir / "reader-ran.txt"));
}

// The reader's error stop ends the reader with its code; the launcher does
// not look at it and ends as always.
TEST_F(LauncherTest, AChildsErrorStopEndsTheChildOnly) {
    fs::remove(dir / "vorwuerg.bmt");
    EXPECT_EQ(RunLauncherWithOneScript("wait 300\nkey 2\nwait 1500\nkey Enter Enter\nwait 800\n"), 0) << errors;
    EXPECT_NE(errors.find("Runtime error 2 at "), std::string::npos) << errors;
}

// A closed window ends the reader and the launcher with it, exit code 0;
// the music stops with the reader.
TEST_F(LauncherTest, CloseDuringTheReaderEndsEverything) {
    EXPECT_EQ(RunLauncherWithOneScript("wait 300\nkey 2\nwait 1500\nmouse 598 195\nclick left\nwait 1000\nclose\n"
                                       "wait 5000\ntext never.txt\n"),
              0)
        << errors;
    EXPECT_FALSE(fs::exists(dir / "never.txt"));
}

TEST_F(LauncherTest, TheReaderRunsOnADriveFromElsewhere) {
    Write("menu.script", DumpsInto(dir.path, "wait 1500\nshot menu.png\nmouse 30 195\nclick left\nwait 500\n"));
    EXPECT_EQ(RunProgramFile("kv8run", "--script='" + (dir / "menu.script").string() + "'"), 0) << errors;
    PngImage menu;
    ASSERT_TRUE(ReadPng((dir / "menu.png").string(), menu));
    EXPECT_EQ(menu.width, 640);
}

}  // namespace
