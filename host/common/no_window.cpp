// Stands in for the window host where it is not built.
#include <cstdio>
#include <string>

#include "host/common/options.h"

int RunWindow(const HostOptions&, const std::string& programName, void (*)()) {
    std::fprintf(stderr, "%s: this build has no window host; run it with --host=headless (or KV8_HOST=headless)\n",
                 programName.c_str());
    return 1;
}
