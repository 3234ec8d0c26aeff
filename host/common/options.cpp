#include "host/common/options.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string_view>

namespace {

struct OptionInfo {
    const char* flag;
    const char* environment;
    bool takesValue;
    const char* help;
};

constexpr OptionInfo kOptions[] = {
    {"host", "KV8_HOST", true, "window or headless (default window)"},
    {"drive", "KV8_DRIVE", true, "the folder that is the programs' drive (default: the current one)"},
    {"script", "KV8_SCRIPT", true, "headless: input script; %p: each program started reads its own"},
    {"max-time", "KV8_MAX_TIME", true, "headless: end the run after S machine seconds (default 600)"},
    {"heap", "KV8_HEAP", true, "heap of the program in KiB (default 600)"},
    {"adapter", "KV8_ADAPTER", true, "display adapter: vga (default), ega, or hercules (monochrome graphics)"},
    {"mono", "KV8_MONO", true, "the monochrome card's phosphor: amber, green (default) or white"},
    {"sound", "KV8_SOUND", true, "sb (a Sound Blaster at 220h, default), sb:2X0 for another base, or none"},
    {"wav", "KV8_WAV", true, "headless: the sound of the whole run as a WAV file; %p: the first program's name"},
    {"scale", "KV8_SCALE", true, "window: integer scale (default: as large as fits)"},
    {"smooth", "KV8_SMOOTH", false, "window: smooth scaling instead of whole pixels"},
    {"fullscreen", "KV8_FULLSCREEN", false, "window: start in full screen"},
    {"present", "KV8_PRESENT", true, "window: auto (default), surface (changed rows only) or renderer"},
    {"resample", "KV8_RESAMPLE", true, "window: sound resampling, hold (default) or smooth"},
    {"stats", "KV8_STATS", false, "window: report frame and sound figures on exit"},
    {"help", nullptr, false, "this text"},
};

const OptionInfo* FindOption(std::string_view flag) {
    for (const OptionInfo& option : kOptions)
        if (flag == option.flag) return &option;
    return nullptr;
}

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
    for (size_t at = path.find("%p"); at != std::string::npos; at = path.find("%p", at + programName.size()))
        path.replace(at, 2, programName);
    return path;
}

bool IsTrue(const std::string& value) { return value.empty() || value == "1" || value == "yes" || value == "true"; }

// "sb", "sb:240" (a base of 210h to 260h), or "none".
std::string ApplySound(const std::string& value, MachineSettings& machine) {
    static const std::string kBases = "123456";
    machine.soundCard = SoundCard::SoundBlaster;
    machine.soundBlasterPort = 0x220;
    if (value == "none") {
        machine.soundCard = SoundCard::None;
        return {};
    }
    if (value == "sb") return {};
    if (value.size() == 6 && value.compare(0, 4, "sb:2") == 0 && kBases.find(value[4]) != std::string::npos &&
        value[5] == '0') {
        machine.soundBlasterPort = static_cast<uint16_t>(0x200 + (value[4] - '0') * 0x10);
        return {};
    }
    return "--sound must be sb, sb:210 to sb:260, or none";
}

// Applies one setting; returns an error text or empty.
std::string Apply(const std::string& name, const std::string& value, const std::string& programName, HostOptions& o) {
    uint64_t number = 0;
    if (name == "host") {
        if (value == "headless")
            o.host = HostKind::Headless;
        else if (value == "window")
            o.host = HostKind::Window;
        else
            return "--host must be window or headless";
    } else if (name == "script") {
        o.script = value;
    } else if (name == "drive") {
        std::error_code error;
        if (!std::filesystem::is_directory(value, error)) return "--drive: " + value + " is not a folder";
        o.machine.drive = value;
    } else if (name == "wav") {
        o.wavPath = ReplaceProgramName(value, programName);
    } else if (name == "max-time") {
        if (!ParseNumber(value, 86'400, number) || number == 0) return "--max-time takes whole seconds, 1 to 86400";
        o.machine.maxTimeNs = number * 1'000'000'000ull;
    } else if (name == "heap") {
        if (!ParseNumber(value, 640, number) || number < 16) return "--heap takes KiB, 16 to 640";
        o.machine.heapKiB = static_cast<uint32_t>(number);
    } else if (name == "adapter") {
        if (value == "vga")
            o.machine.adapter = AdapterKind::Vga;
        else if (value == "ega")
            o.machine.adapter = AdapterKind::Ega;
        else if (value == "hercules")
            o.machine.adapter = AdapterKind::Hercules;
        else
            return "--adapter must be vga, ega or hercules";
    } else if (name == "mono") {
        if (value == "amber")
            o.phosphor = Phosphor::Amber;
        else if (value == "green")
            o.phosphor = Phosphor::Green;
        else if (value == "white")
            o.phosphor = Phosphor::White;
        else
            return "--mono must be amber, green or white";
    } else if (name == "sound") {
        return ApplySound(value, o.machine);
    } else if (name == "scale") {
        if (!ParseNumber(value, 16, number) || number == 0) return "--scale takes 1 to 16";
        o.scale = static_cast<int>(number);
    } else if (name == "smooth") {
        o.smooth = IsTrue(value);
    } else if (name == "fullscreen") {
        o.fullscreen = IsTrue(value);
    } else if (name == "present") {
        if (value == "auto")
            o.present = PresentWay::Auto;
        else if (value == "surface")
            o.present = PresentWay::Surface;
        else if (value == "renderer")
            o.present = PresentWay::Renderer;
        else
            return "--present must be auto, surface or renderer";
    } else if (name == "resample") {
        if (value == "hold")
            o.smoothSound = false;
        else if (value == "smooth")
            o.smoothSound = true;
        else
            return "--resample must be hold or smooth";
    } else if (name == "stats") {
        o.stats = IsTrue(value);
    } else if (name == "help") {
        o.help = true;
    }
    return {};
}

}  // namespace

OptionsResult ParseHostOptions(int argc, char** argv, const std::string& programName) {
    OptionsResult result;
    std::map<std::string, std::string> settings;
    for (const OptionInfo& option : kOptions) {
        if (!option.environment) continue;
        if (const char* value = std::getenv(option.environment); value && *value) settings[option.flag] = value;
    }
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "-h") arg = "--help";
        if (arg.substr(0, 2) != "--") {
            result.ok = false;
            result.error = "unexpected argument '" + std::string(arg) + "'";
            return result;
        }
        arg.remove_prefix(2);
        size_t equals = arg.find('=');
        std::string name(arg.substr(0, equals));
        const OptionInfo* option = FindOption(name);
        if (!option || (option->takesValue && equals == std::string_view::npos)) {
            result.ok = false;
            result.error = option ? "--" + name + " needs a value (--" + name + "=...)" : "unknown option --" + name;
            return result;
        }
        settings[name] = equals == std::string_view::npos ? "1" : std::string(arg.substr(equals + 1));
    }
    for (const auto& [name, value] : settings) {
        std::string error = Apply(name, value, programName, result.options);
        if (!error.empty()) {
            result.ok = false;
            result.error = error;
            return result;
        }
    }
    return result;
}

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
        flag.resize(std::max<size_t>(flag.size() + 2, 22), ' ');
        text += "  " + flag + option.help;
        if (option.environment) text += std::string(" [") + option.environment + "]";
        text += "\n";
    }
    return text;
}
