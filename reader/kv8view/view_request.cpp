/*
 * Splits kv8view's command line. Every argument starting with "-" goes on to the host's options,
 * help flags included, and the first other argument is the picture path. A second path sets an
 * error, but the scan still goes on. A missing path is an error unless help was asked for.
 */
#include "reader/kv8view/view_request.h"

#include <string_view>

ViewRequest ParseViewArguments(int argc, char** argv) {
    ViewRequest request;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") request.help = true;
        if (arg.substr(0, 1) == "-") {
            request.hostArguments.emplace_back(arg);
        } else if (request.picturePath.empty()) {
            request.picturePath = arg;
        } else {
            request.error = "one picture at a time";
        }
    }
    if (request.picturePath.empty() && !request.help) request.error = "which picture? kv8view FILE.PCX";
    return request;
}

std::string ViewUsageText() {
    return "kv8view FILE.PCX [options]\n\n"
           "Shows one PCX picture with the magazine's 16-colour viewer on the modelled\n"
           "PC's display adapter (see --adapter), waits for a key and ends. FILE is a\n"
           "path on this computer.\n\n";
}
