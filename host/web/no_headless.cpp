// Stands in for the headless host in the page, which has no files to
// write shots into; the page plays scripts itself (its ?script= address).
#include <cstdio>
#include <string>

#include "host/common/options.h"

int RunHeadless(const HostOptions&, const std::string& programName, void (*)()) {
    std::fprintf(stderr, "%s: the page has no headless host; give the page a script with ?script=ADDRESS\n",
                 programName.c_str());
    return 1;
}
