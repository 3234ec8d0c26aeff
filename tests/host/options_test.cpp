// Host settings from flags and from the environment.
#include "host/common/options.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

OptionsResult Parse(std::vector<std::string> args) {
    std::vector<char*> argv;
    static std::string program = "kv8run";
    argv.push_back(program.data());
    for (std::string& a : args) argv.push_back(a.data());
    return ParseHostOptions(static_cast<int>(argv.size()), argv.data(), "kv8run");
}

TEST(Options, FlagsWinOverTheEnvironmentAndPercentPIsTheProgram) {
    setenv("KV8_HOST", "window", 1);
    setenv("KV8_SCRIPT", "/tmp/%p.script", 1);
    OptionsResult r = Parse({"--host=headless", "--max-time=5", "--heap=64", "--sound=none"});
    unsetenv("KV8_HOST");
    unsetenv("KV8_SCRIPT");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.options.host, HostKind::Headless);
    EXPECT_EQ(r.options.script, "/tmp/%p.script");
    EXPECT_EQ(ScriptPathFor(r.options.script, "kv8run"), "/tmp/kv8run.script");
    EXPECT_EQ(r.options.machine.maxTimeNs, 5'000'000'000ull);
    EXPECT_EQ(r.options.machine.heapKiB, 64u);
    EXPECT_EQ(r.options.machine.soundCard, SoundCard::None);
}

TEST(Options, TheDriveMustBeAFolder) {
    EXPECT_EQ(Parse({"--drive=/tmp"}).options.machine.drive, "/tmp");
    OptionsResult missing = Parse({"--drive=/no/such/folder"});
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("/no/such/folder"), std::string::npos);
}

TEST(Options, SoundBlasterBase) {
    EXPECT_EQ(Parse({"--sound=sb:240"}).options.machine.soundBlasterPort, 0x240);
    EXPECT_EQ(Parse({"--sound=sb"}).options.machine.soundBlasterPort, 0x220);
    for (const char* bad : {"--sound=sb:270", "--sound=sb:200", "--sound=sb:24", "--sound=sb:2400"})
        EXPECT_FALSE(Parse({bad}).ok) << bad;
}

TEST(Options, BadValuesAreClearErrors) {
    for (const char* bad :
         {"--host=tty", "--max-time=abc", "--heap=9999", "--frobnicate", "--script", "stray", "--present=gpu"})
        EXPECT_FALSE(Parse({bad}).ok) << bad;
}

TEST(Options, HelpListsEveryOption) {
    EXPECT_TRUE(Parse({"--help"}).options.help);
    std::string help = HostHelpText("kv8run");
    for (const char* name : {"--host", "--script", "--max-time", "--heap", "KV8_HOST", "KV8_SCRIPT"})
        EXPECT_NE(help.find(name), std::string::npos) << name;
}

}  // namespace
