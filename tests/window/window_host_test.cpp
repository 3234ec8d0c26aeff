/*
 * Tests the window host. Without a display it exits with code 1 and a one-line hint to use the
 * headless host. Screenshot names take the first free three-digit number, and the resample and
 * stats options are parsed.
 */
#include "host/sdl/window_host.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "host/common/options.h"
#include "host/run/host_run.h"
#include "host/sdl/screenshot.h"
#include "tests/support/command_line.h"

namespace {

void NeverRuns() { ADD_FAILURE() << "the program ran without a display"; }

TEST(WindowHost, WithoutADisplayItSaysSoInOneLineAndExitsWithOne) {
    // Saves both display variables so they can be put back after the run. A variable that was
    // unset stays unset.
    std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    std::string wayland = std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    testing::internal::CaptureStderr();
    // NeverRuns records a failure if the program body is reached.
    int exitCode = RunHost(kWindowHost, HostOptions{}, "kv8run", NeverRuns);
    std::string message = testing::internal::GetCapturedStderr();
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    if (!wayland.empty()) setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
    EXPECT_EQ(exitCode, 1);
    EXPECT_NE(message.find("--host=headless"), std::string::npos) << message;
    // The message is one line only when its first newline is its last character.
    EXPECT_EQ(message.find('\n'), message.size() - 1) << "one line: " << message;
}

TEST(WindowHost, ScreenshotsTakeTheFirstFreeNumber) {
    // The process id keeps concurrent test runs out of each other's folders.
    auto dir = std::filesystem::temp_directory_path() / ("kv8shots" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    EXPECT_EQ(NextScreenshotName(dir.string(), "kv8run"), "kv8run-001.png");
    std::ofstream(dir / "kv8run-001.png") << "x";
    std::ofstream(dir / "kv8run-003.png") << "x";
    // The existing 003 does not matter: the first gap is 002.
    EXPECT_EQ(NextScreenshotName(dir.string(), "kv8run"), "kv8run-002.png");
    // Files with another prefix do not take numbers from this one.
    EXPECT_EQ(NextScreenshotName(dir.string(), "kv8"), "kv8-001.png");
    std::filesystem::remove_all(dir);
}

OptionsResult Parse(std::vector<std::string> args) {
    // The program name stands in as argv[0], as on a real command line.
    args.insert(args.begin(), "kv8run");
    CommandLine line(args);
    return ParseHostOptions(line.argc(), line.argv(), "kv8run");
}

TEST(WindowHost, SoundResamplingAndFiguresAreOptions) {
    OptionsResult plain = Parse({});
    EXPECT_FALSE(plain.options.smoothSound);
    EXPECT_FALSE(plain.options.stats);
    OptionsResult set = Parse({"--resample=smooth", "--stats"});
    ASSERT_TRUE(set.ok) << set.error;
    EXPECT_TRUE(set.options.smoothSound);
    EXPECT_TRUE(set.options.stats);
    OptionsResult wrong = Parse({"--resample=cubic"});
    EXPECT_FALSE(wrong.ok);
    EXPECT_NE(wrong.error.find("hold or smooth"), std::string::npos);
}

}  // namespace
