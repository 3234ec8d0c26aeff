/*
 * Turns command-line flags and KV8_ environment variables into HostOptions. Both sources are
 * gathered as name-to-text pairs in one map, the environment first, so a flag for the same option
 * overwrites it. Each pair is then applied by the function in its kOptions row. The same table
 * drives flag lookup, the environment names and the --help text, so one row defines an option
 * everywhere. Parsing stops at the first error, whose text is returned in OptionsResult.
 */
#include "host/common/options.h"

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string_view>

namespace {

// Accepts plain decimal digits only, with no sign or spaces. At most 12 digits keeps value*10
// inside uint64_t, so "000000000005" is 5 but any 13-digit text fails. Values above limit fail;
// callers check the lower bound themselves.
bool ParseNumber(const std::string& text, uint64_t limit, uint64_t& value) {
    if (text.empty() || text.size() > 12) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    return value <= limit;
}

std::string ReplaceProgramName(std::string path, const std::string& programName) {
    // The search resumes after the inserted name, so a name that itself contains "%p" is not
    // replaced again. For example, "out/%p.wav" with "demo" gives "out/demo.wav".
    for (size_t at = path.find("%p"); at != std::string::npos; at = path.find("%p", at + programName.size()))
        path.replace(at, 2, programName);
    return path;
}

// An empty value counts as true, so "--smooth=" turns smoothing on; any word not listed, such as
// "0" or "no", gives false.
bool IsTrue(const std::string& value) { return value.empty() || value == "1" || value == "yes" || value == "true"; }

// Sets the setting to the meaning of the word given; false for a word it
// does not know.
template <typename T>
bool Choose(const std::string& value, std::initializer_list<std::pair<std::string_view, T>> words, T& setting) {
    // The first row whose word matches exactly wins. Matching is case-sensitive, so "VGA" is
    // rejected.
    for (const auto& [word, meaning] : words) {
        if (value != word) continue;
        setting = meaning;
        return true;
    }
    return false;
}

// One option's value is applied by its row's function, which returns an
// error text or empty. programName fills %p where a path takes it.
using ApplyOption = std::string (*)(const std::string& value, const std::string& programName, HostOptions& o);

std::string ApplyHost(const std::string& value, const std::string&, HostOptions& o) {
    if (Choose(value, {{"headless", HostKind::Headless}, {"window", HostKind::Window}}, o.host)) return {};
    return "--host must be window or headless";
}

std::string ApplyDrive(const std::string& value, const std::string&, HostOptions& o) {
    std::error_code error;
    // This is_directory overload reports failure through error instead of throwing, so a missing
    // or unreadable path reads as "not a folder".
    if (!std::filesystem::is_directory(value, error)) return "--drive: " + value + " is not a folder";
    o.machine.drive = value;
    // Recorded so the host knows the drive was chosen and does not pick one itself.
    o.driveGiven = true;
    return {};
}

// Made on the first write, so it need not be there yet.
std::string ApplyUserDrive(const std::string& value, const std::string&, HostOptions& o) {
    if (value.empty()) return "--user-drive needs a folder";
    o.machine.userDrive = value;
    return {};
}

std::string ApplyScript(const std::string& value, const std::string&, HostOptions& o) {
    o.script = value;  // %p is each program's own, filled in as it starts
    return {};
}

std::string ApplyMaxTime(const std::string& value, const std::string&, HostOptions& o) {
    uint64_t seconds = 0;
    // 86400 is one day in seconds. Zero is rejected here because ParseNumber has no lower bound.
    if (!ParseNumber(value, 86'400, seconds) || seconds == 0) return "--max-time takes whole seconds, 1 to 86400";
    // For example, 600 seconds becomes 600,000,000,000 ns.
    o.machine.maxTimeNs = seconds * 1'000'000'000ull;
    return {};
}

std::string ApplyHeap(const std::string& value, const std::string&, HostOptions& o) {
    uint64_t kib = 0;
    // The lower bound of 16 KiB is checked here; ParseNumber only enforces the 640 limit.
    if (!ParseNumber(value, 640, kib) || kib < 16) return "--heap takes KiB, 16 to 640";
    o.machine.heapKiB = static_cast<uint32_t>(kib);
    return {};
}

std::string ApplyAdapter(const std::string& value, const std::string&, HostOptions& o) {
    if (Choose(value, {{"vga", AdapterKind::Vga}, {"ega", AdapterKind::Ega}, {"hercules", AdapterKind::Hercules}},
               o.machine.adapter))
        return {};
    return "--adapter must be vga, ega or hercules";
}

std::string ApplyMono(const std::string& value, const std::string&, HostOptions& o) {
    if (Choose(value, {{"amber", Phosphor::Amber}, {"green", Phosphor::Green}, {"white", Phosphor::White}}, o.phosphor))
        return {};
    return "--mono must be amber, green or white";
}

// "sb", "sb:240" (a base of 210h to 260h), or "none".
std::string ApplySound(const std::string& value, const std::string&, HostOptions& o) {
    static const std::string kBases = "123456";
    MachineSettings& machine = o.machine;
    // The defaults are set first, so "sb" just keeps them and "none" only turns the card off.
    machine.soundCard = SoundCard::SoundBlaster;
    machine.soundBlasterPort = 0x220;
    if (value == "none") {
        machine.soundCard = SoundCard::None;
        return {};
    }
    if (value == "sb") return {};
    // Accepts exactly "sb:2X0" with X from 1 to 6. "sb:240" gives 0x200 + 4*0x10 = 0x240, while
    // "sb:270" and "sb:2400" fail.
    if (value.size() == 6 && value.compare(0, 4, "sb:2") == 0 && kBases.find(value[4]) != std::string::npos &&
        value[5] == '0') {
        machine.soundBlasterPort = static_cast<uint16_t>(0x200 + (value[4] - '0') * 0x10);
        return {};
    }
    return "--sound must be sb, sb:210 to sb:260, or none";
}

std::string ApplyWav(const std::string& value, const std::string& programName, HostOptions& o) {
    // Unlike the script path, %p is replaced now, with the name this process was started as.
    o.wavPath = ReplaceProgramName(value, programName);
    return {};
}

std::string ApplyScale(const std::string& value, const std::string&, HostOptions& o) {
    uint64_t scale = 0;
    // Zero is excluded here; in HostOptions a scale of 0 means "pick the largest that fits".
    if (!ParseNumber(value, 16, scale) || scale == 0) return "--scale takes 1 to 16";
    o.scale = static_cast<int>(scale);
    return {};
}

std::string ApplySmooth(const std::string& value, const std::string&, HostOptions& o) {
    o.smooth = IsTrue(value);
    return {};
}

std::string ApplyFullscreen(const std::string& value, const std::string&, HostOptions& o) {
    o.fullscreen = IsTrue(value);
    return {};
}

std::string ApplyPresent(const std::string& value, const std::string&, HostOptions& o) {
    if (Choose(value,
               {{"auto", PresentWay::Auto}, {"surface", PresentWay::Surface}, {"renderer", PresentWay::Renderer}},
               o.present))
        return {};
    return "--present must be auto, surface or renderer";
}

std::string ApplyResample(const std::string& value, const std::string&, HostOptions& o) {
    // "hold" stores false and "smooth" stores true in smoothSound.
    if (Choose(value, {{"hold", false}, {"smooth", true}}, o.smoothSound)) return {};
    return "--resample must be hold or smooth";
}

std::string ApplyStats(const std::string& value, const std::string&, HostOptions& o) {
    o.stats = IsTrue(value);
    return {};
}

// The value is ignored, so "--help=anything" still asks for help.
std::string ApplyHelp(const std::string&, const std::string&, HostOptions& o) {
    o.help = true;
    return {};
}

// One row per option: its flag without the dashes, its environment variable (or null), whether the
// flag requires "=VALUE", its help text and the function that applies it.
struct OptionInfo {
    const char* flag;
    const char* environment;
    bool takesValue;
    const char* help;
    ApplyOption apply;
};

// In the order --help lists them. A new option is one row and the function
// that applies it.
constexpr OptionInfo kOptions[] = {
    {"host", "KV8_HOST", true, "window or headless (default window)", ApplyHost},
    {"drive", "KV8_DRIVE", true,
     "the programs' drive (default: the current folder if it holds the issue, else the program's own issue)",
     ApplyDrive},
    {"user-drive", "KV8_USER_DRIVE", true,
     "written files go here and are read here first; the drive stays unwritten (installed: $XDG_DATA_HOME/kv8)",
     ApplyUserDrive},
    {"script", "KV8_SCRIPT", true, "headless: input script; %p: each program started reads its own", ApplyScript},
    {"max-time", "KV8_MAX_TIME", true, "headless: end the run after S machine seconds (default 600)", ApplyMaxTime},
    {"heap", "KV8_HEAP", true, "heap of the program in KiB (default 600)", ApplyHeap},
    {"adapter", "KV8_ADAPTER", true, "display adapter: vga (default), ega, or hercules (monochrome graphics)",
     ApplyAdapter},
    {"mono", "KV8_MONO", true, "the monochrome card's phosphor: amber, green (default) or white", ApplyMono},
    {"sound", "KV8_SOUND", true, "sb (a Sound Blaster at 220h, default), sb:2X0 for another base, or none", ApplySound},
    {"wav", "KV8_WAV", true, "headless: the sound of the whole run as a WAV file; %p: the first program's name",
     ApplyWav},
    {"scale", "KV8_SCALE", true, "window: integer scale (default: as large as fits)", ApplyScale},
    {"smooth", "KV8_SMOOTH", false, "window: smooth scaling instead of whole pixels", ApplySmooth},
    {"fullscreen", "KV8_FULLSCREEN", false, "window: start in full screen", ApplyFullscreen},
    {"present", "KV8_PRESENT", true, "window: auto (default), surface (changed rows only) or renderer", ApplyPresent},
    {"resample", "KV8_RESAMPLE", true, "window: sound resampling, hold (default) or smooth", ApplyResample},
    {"stats", "KV8_STATS", false, "window: report frame and sound figures on exit", ApplyStats},
    {"help", nullptr, false, "this text", ApplyHelp},
};

// Linear search by exact name; returns null for an unknown flag.
const OptionInfo* FindOption(std::string_view flag) {
    for (const OptionInfo& option : kOptions)
        if (flag == option.flag) return &option;
    return nullptr;
}

// The settings the environment gives; flags given later win over them.
std::map<std::string, std::string> EnvironmentSettings() {
    std::map<std::string, std::string> settings;
    for (const OptionInfo& option : kOptions) {
        // Options without a variable, such as help, are skipped. A variable set to an empty string
        // is treated as unset.
        if (!option.environment) continue;
        if (const char* value = std::getenv(option.environment); value && *value) settings[option.flag] = value;
    }
    return settings;
}

// Keeps one flag's value by its option's name; returns an error text or
// empty. A flag without a value is "1", which a switch reads as on.
std::string ReadFlag(std::string_view arg, std::map<std::string, std::string>& settings) {
    // "-h" is the only short form; any other argument without a leading "--" is rejected.
    if (arg == "-h") arg = "--help";
    if (arg.substr(0, 2) != "--") return "unexpected argument '" + std::string(arg) + "'";
    arg.remove_prefix(2);
    size_t equals = arg.find('=');
    std::string name(arg.substr(0, equals));
    const OptionInfo* option = FindOption(name);
    if (!option) return "unknown option --" + name;
    // A switch given without "=" is stored as "1". "--smooth=0" stores "0", which IsTrue reads as
    // off.
    if (option->takesValue && equals == std::string_view::npos)
        return "--" + name + " needs a value (--" + name + "=...)";
    // A repeated flag overwrites the earlier value, so the last one given wins over both earlier
    // flags and the environment.
    settings[name] = equals == std::string_view::npos ? "1" : std::string(arg.substr(equals + 1));
    return {};
}

}  // namespace

OptionsResult ParseHostOptions(int argc, char** argv, const std::string& programName) {
    std::map<std::string, std::string> settings = EnvironmentSettings();
    std::string error;
    // argv[0] is skipped, and reading stops at the first bad argument.
    for (int i = 1; i < argc && error.empty(); ++i) error = ReadFlag(argv[i], settings);
    // Applied in the order of their names, so that which of two wrong
    // settings is reported does not hang on how they were given.
    OptionsResult result;
    // FindOption cannot return null here, because every key came from kOptions or passed
    // FindOption in ReadFlag. std::map visits keys in sorted order, for example "adapter" before
    // "heap" before "sound". Options never given keep the HostOptions defaults.
    for (auto it = settings.begin(); it != settings.end() && error.empty(); ++it)
        error = FindOption(it->first)->apply(it->second, programName, result.options);
    // On failure, result.options holds whatever the options before the bad one set.
    result.ok = error.empty();
    result.error = error;
    return result;
}

// Used for --script, whose %p is filled in as each program starts rather than at parse time.
std::string ScriptPathFor(const std::string& scriptTemplate, const std::string& programName) {
    return ReplaceProgramName(scriptTemplate, programName);
}

std::string HostHelpText(const std::string& programName) {
    std::string text = "Usage: " + programName +
                       " [options]\n\n"
                       "Runs " +
                       programName +
                       " on a modelled mid-1990s PC. The program itself takes no\n"
                       "arguments; these options set up the machine and the host, and each can also\n"
                       "be given as the environment variable shown.\n\n";
    for (const OptionInfo& option : kOptions) {
        std::string flag = std::string("--") + option.flag + (option.takesValue ? "=VALUE" : "");
        // Pads the flag column to 22 characters, or adds two spaces after a flag of 20 or more.
        // For example, "--host=VALUE" (12 characters) gets 10 spaces, so every help text starts in
        // the same column.
        flag.resize(std::max<size_t>(flag.size() + 2, 22), ' ');
        text += "  " + flag + option.help;
        if (option.environment) text += std::string(" [") + option.environment + "]";
        text += "\n";
    }
    return text;
}
