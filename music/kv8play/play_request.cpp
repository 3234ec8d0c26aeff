/*
 * Splits the command line into kv8play's own options and the rest, which is kept for the host. The
 * first bad argument stops parsing and leaves its message in request.error. ParseOwn sends each
 * value to ParseOutputs or ParseWhole, which check names and ranges; a missing module is an error
 * unless help was asked for.
 */
#include "music/kv8play/play_request.h"

#include <string_view>

namespace {

// Upper bound of --seconds.
constexpr uint32_t kLongestPlaySeconds = 86'400;
constexpr uint32_t kLowestRateHz = 4661;  // the timer divisor must fit one byte

// Digits only: no sign, spaces or empty text. At most nine digits keep the value below 10^9, so it
// cannot overflow 32 bits; the limit is checked afterwards, e.g. "65536" against 65535 fails.
// value is changed even on failure.
bool ParseWhole(std::string_view text, uint32_t limit, uint32_t& value) {
    if (text.empty() || text.size() > 9) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<uint32_t>(c - '0');
    }
    return value <= limit;
}

bool ParseDevice(std::string_view name, OutputDevice& device) {
    if (name == "sb")
        device = OutputDevice::SoundBlaster;
    else if (name == "speaker")
        device = OutputDevice::Speaker;
    else if (name == "lpt1")
        device = OutputDevice::PrinterPort1;
    else if (name == "lpt2")
        device = OutputDevice::PrinterPort2;
    else
        return false;
    return true;
}

// One device name, or two split at the first comma; text after a second comma becomes part of the
// second name and fails it. "sb,lpt1" gives two outputs, "speaker,sb" is refused.
std::string ParseOutputs(std::string_view list, std::vector<OutputDevice>& outputs) {
    outputs.clear();
    size_t comma = list.find(',');
    OutputDevice device;
    if (!ParseDevice(list.substr(0, comma), device)) return "--out takes sb, speaker, lpt1 or lpt2";
    outputs.push_back(device);
    if (comma == std::string_view::npos) return {};
    if (!ParseDevice(list.substr(comma + 1), device)) return "--out takes sb, speaker, lpt1 or lpt2";
    // The player sends the Sound Blaster's command byte on the first port only.
    if (device == OutputDevice::SoundBlaster) return "--out: the Sound Blaster can only be the first output";
    outputs.push_back(device);
    return {};
}

std::string ParseOwn(std::string_view name, std::string_view value, PlayRequest& request) {
    uint32_t number = 0;
    if (name == "out") return ParseOutputs(value, request.outputs);
    if (name == "seconds") {
        // Zero is refused because 0 in PlayRequest means playing until a key.
        if (!ParseWhole(value, kLongestPlaySeconds, number) || number == 0) return "--seconds takes 1 to 86400";
        request.seconds = number;
    } else if (name == "rate") {
        if (!ParseWhole(value, UINT16_MAX, number) || number < kLowestRateHz) return "--rate takes 4661 to 65535";
        request.rateHz = static_cast<uint16_t>(number);
    }
    return {};
}

}  // namespace

PlayRequest ParsePlayArguments(int argc, char** argv) {
    PlayRequest request;
    for (int i = 1; i < argc && request.error.empty(); ++i) {
        std::string_view arg = argv[i];
        // Help is also passed to the host as --help.
        if (arg == "--help" || arg == "-h") {
            request.help = true;
            request.hostArguments.emplace_back("--help");
            continue;
        }
        // Any argument not starting with "--" counts as the module path; a second one sets the
        // error.
        if (arg.substr(0, 2) != "--") {
            if (!request.modulePath.empty()) request.error = "only one module can be played";
            request.modulePath = arg;
            continue;
        }
        size_t equals = arg.find('=');
        // The name lies between "--" and "=": "--rate=8000" gives name "rate" and value "8000".
        std::string_view name = arg.substr(2, equals == std::string_view::npos ? std::string_view::npos : equals - 2);
        if (name == "out" || name == "seconds" || name == "rate") {
            if (equals == std::string_view::npos)
                request.error = "--" + std::string(name) + " needs a value";
            else
                request.error = ParseOwn(name, arg.substr(equals + 1), request);
            continue;
        }
        // Double-dash options that are not kv8play's own go to the host unchanged.
        request.hostArguments.emplace_back(arg);
    }
    if (request.error.empty() && request.modulePath.empty() && !request.help)
        request.error = "which module? kv8play FILE.mod";
    return request;
}

std::string PlayUsageText() {
    return "Usage: kv8play [--out=DEVICE[,DEVICE]] [--seconds=N] [--rate=HZ] [options] FILE.mod\n\n"
           "Plays a MOD module with the magazine's player on the modelled PC.\n"
           "  --out=DEVICE[,DEVICE]  sb (the Sound Blaster that answers, default), speaker,\n"
           "                         lpt1 (a DAC at 378h) or lpt2 (278h); two play in stereo\n"
           "  --seconds=N            stop after N seconds (default: at a key; headless: 30)\n"
           "  --rate=HZ              output rate (default 8000)\n\n";
}
