#pragma once
// What kv8view is asked to do: the picture, taken off the command line
// before the host's options are read.

#include <string>
#include <vector>

struct ViewRequest {
    std::string picturePath;  // a host path
    bool help = false;
    std::vector<std::string> hostArguments;  // everything else, for HostMain
    std::string error;                       // empty when the arguments are good
};

ViewRequest ParseViewArguments(int argc, char** argv);
std::string ViewUsageText();
