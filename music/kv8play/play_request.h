#pragma once
// What kv8play is asked to do: its own arguments, taken off the command
// line before the host's options are read.

#include <cstdint>
#include <string>
#include <vector>

enum class OutputDevice { SoundBlaster, Speaker, PrinterPort1, PrinterPort2 };

struct PlayRequest {
    std::string modulePath;
    std::vector<OutputDevice> outputs{OutputDevice::SoundBlaster};  // one, or two for stereo
    uint32_t seconds = 0;                                           // 0: until a key is pressed
    uint16_t rateHz = 8000;
    bool help = false;
    std::vector<std::string> hostArguments;  // everything else, for HostMain
    std::string error;                       // empty when the arguments are good
};

PlayRequest ParsePlayArguments(int argc, char** argv);
std::string PlayUsageText();
