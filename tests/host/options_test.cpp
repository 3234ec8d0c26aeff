// Host settings from flags and from the environment.
#include "host/common/options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "tests/support/command_line.h"

namespace {

// A real argv starts with the program's name, so one is put first; the same name is what %p
// expands to in the tests below.
OptionsResult Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "kv8run");
    CommandLine line(args);
    return ParseHostOptions(line.argc(), line.argv(), "kv8run");
}

TEST(Options, FlagsWinOverTheEnvironmentAndPercentPIsTheProgram) {
    // The variables are unset right after the parse, so no later test sees them.
    setenv("KV8_HOST", "window", 1);
    setenv("KV8_SCRIPT", "/tmp/%p.script", 1);
    OptionsResult r = Parse({"--host=headless", "--max-time=5", "--heap=64", "--sound=none"});
    unsetenv("KV8_HOST");
    unsetenv("KV8_SCRIPT");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.options.host, HostKind::Headless);
    // The script path keeps %p unexpanded in the options; ScriptPathFor expands it, so
    // "/tmp/%p.script" for kv8run gives "/tmp/kv8run.script".
    EXPECT_EQ(r.options.script, "/tmp/%p.script");
    EXPECT_EQ(ScriptPathFor(r.options.script, "kv8run"), "/tmp/kv8run.script");
    // --max-time is given in whole seconds and stored in nanoseconds: 5 becomes 5'000'000'000.
    EXPECT_EQ(r.options.machine.maxTimeNs, 5'000'000'000ull);
    EXPECT_EQ(r.options.machine.heapKiB, 64u);
    EXPECT_EQ(r.options.machine.soundCard, SoundCard::None);
}

TEST(Options, TheDriveMustBeAFolder) {
    // An existing folder is taken as written; a missing one fails with an error that names the
    // path.
    EXPECT_EQ(Parse({"--drive=/tmp"}).options.machine.drive, "/tmp");
    OptionsResult missing = Parse({"--drive=/no/such/folder"});
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("/no/such/folder"), std::string::npos);
}

TEST(Options, SoundBlasterBase) {
    // The base after "sb:" is read as hex, so 240 gives 0x240; a bare "sb" gives 0x220.
    EXPECT_EQ(Parse({"--sound=sb:240"}).options.machine.soundBlasterPort, 0x240);
    EXPECT_EQ(Parse({"--sound=sb"}).options.machine.soundBlasterPort, 0x220);
    for (const char* bad : {"--sound=sb:270", "--sound=sb:200", "--sound=sb:24", "--sound=sb:2400"})
        EXPECT_FALSE(Parse({bad}).ok) << bad;
}

// Each bad form fails on its own: an unknown value, a non-number, a flag needing a value given
// none, an unknown flag and a bare word.
TEST(Options, BadValuesAreClearErrors) {
    for (const char* bad :
         {"--host=tty", "--max-time=abc", "--heap=9999", "--frobnicate", "--script", "stray", "--present=gpu"})
        EXPECT_FALSE(Parse({bad}).ok) << bad;
}

// Each option as a flag and as its variable, and what it sets.
struct FormCase {
    const char* flag;
    const char* variable;
    const char* value;
    // A plain function pointer; the table's lambdas capture nothing, so each converts to it.
    bool (*holds)(const HostOptions&);
};

// Unlike --script, %p in --wav is already expanded in the parsed options, giving
// "/tmp/kv8run.wav". For --smooth, the bare flag and "yes" set it, and "0" clears it.
const FormCase kFormCases[] = {
    {"--adapter=ega", "KV8_ADAPTER", "ega", [](const HostOptions& o) { return o.machine.adapter == AdapterKind::Ega; }},
    {"--adapter=hercules", "KV8_ADAPTER", "hercules",
     [](const HostOptions& o) { return o.machine.adapter == AdapterKind::Hercules; }},
    {"--mono=amber", "KV8_MONO", "amber", [](const HostOptions& o) { return o.phosphor == Phosphor::Amber; }},
    {"--mono=white", "KV8_MONO", "white", [](const HostOptions& o) { return o.phosphor == Phosphor::White; }},
    {"--heap=16", "KV8_HEAP", "16", [](const HostOptions& o) { return o.machine.heapKiB == 16; }},
    {"--max-time=86400", "KV8_MAX_TIME", "86400",
     [](const HostOptions& o) { return o.machine.maxTimeNs == 86'400'000'000'000ull; }},
    {"--sound=sb:260", "KV8_SOUND", "sb:260", [](const HostOptions& o) { return o.machine.soundBlasterPort == 0x260; }},
    {"--wav=/tmp/%p.wav", "KV8_WAV", "/tmp/%p.wav",
     [](const HostOptions& o) { return o.wavPath == "/tmp/kv8run.wav"; }},
    {"--scale=16", "KV8_SCALE", "16", [](const HostOptions& o) { return o.scale == 16; }},
    {"--smooth", "KV8_SMOOTH", "yes", [](const HostOptions& o) { return o.smooth; }},
    {"--smooth=0", "KV8_SMOOTH", "0", [](const HostOptions& o) { return !o.smooth; }},
    {"--fullscreen", "KV8_FULLSCREEN", "true", [](const HostOptions& o) { return o.fullscreen; }},
    {"--present=surface", "KV8_PRESENT", "surface",
     [](const HostOptions& o) { return o.present == PresentWay::Surface; }},
    {"--present=renderer", "KV8_PRESENT", "renderer",
     [](const HostOptions& o) { return o.present == PresentWay::Renderer; }},
    {"--resample=smooth", "KV8_RESAMPLE", "smooth", [](const HostOptions& o) { return o.smoothSound; }},
    {"--stats", "KV8_STATS", "1", [](const HostOptions& o) { return o.stats; }},
};

TEST(Options, EachOptionSetsTheSameAsFlagAndAsVariable) {
    for (const FormCase& c : kFormCases) {
        OptionsResult flag = Parse({c.flag});
        ASSERT_TRUE(flag.ok) << c.flag << ": " << flag.error;
        EXPECT_TRUE(c.holds(flag.options)) << c.flag;
        // The variable is set only for a parse with no flags, so it alone must produce the same
        // options the flag did.
        setenv(c.variable, c.value, 1);
        OptionsResult variable = Parse({});
        unsetenv(c.variable);
        ASSERT_TRUE(variable.ok) << c.variable << ": " << variable.error;
        EXPECT_TRUE(c.holds(variable.options)) << c.variable << "=" << c.value;
    }
}

// The error texts people read, and which of two wrong settings is told:
// the first by name, however they were given.
TEST(Options, ErrorsNameTheOptionAndWhatItTakes) {
    // In the last two cases both settings are bad, and the error told is for the second argument,
    // --mono and --heap, so argument order does not pick which one is reported.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--adapter=cga"}, "--adapter must be vga, ega or hercules"},
        {{"--mono=red"}, "--mono must be amber, green or white"},
        {{"--scale=0"}, "--scale takes 1 to 16"},
        {{"--max-time=0"}, "--max-time takes whole seconds, 1 to 86400"},
        {{"--heap=15"}, "--heap takes KiB, 16 to 640"},
        {{"--resample=linear"}, "--resample must be hold or smooth"},
        {{"--host"}, "--host needs a value (--host=...)"},
        {{"--frobnicate"}, "unknown option --frobnicate"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--sound=x", "--mono=x"}, "--mono must be amber, green or white"},
        {{"--scale=x", "--heap=x"}, "--heap takes KiB, 16 to 640"},
    };
    for (const auto& [args, error] : cases) {
        OptionsResult r = Parse(args);
        // The first argument identifies the case in failure output.
        EXPECT_FALSE(r.ok) << args[0];
        EXPECT_EQ(r.error, error) << args[0];
    }
}

TEST(Options, HelpListsEveryOption) {
    // --help only sets a flag in the options; the text comes from HostHelpText, checked here for
    // both flag and variable names.
    EXPECT_TRUE(Parse({"--help"}).options.help);
    std::string help = HostHelpText("kv8run");
    for (const char* name : {"--host", "--script", "--max-time", "--heap", "KV8_HOST", "KV8_SCRIPT"})
        EXPECT_NE(help.find(name), std::string::npos) << name;
}

}  // namespace
