// kv8view: a picture shown by the reader's own 16-colour viewer, through
// the same modelled machine, so that a person can see the EGA and
// monochrome paths that the menu (which needs a VGA) never reaches.
#include <cstdio>

#include "host/run/host_main.h"
#include "machine/runtime/programs.h"
#include "platform/console/console.h"
#include "reader/kv8view/view_request.h"
#include "reader/viewers/pcx16_viewer.h"

namespace {

std::string pictureName;  // a bare DOS name on the drive

void ViewBody() {
    InitConsole();
    ShowPcx16(pictureName);
}

}  // namespace

int main(int argc, char** argv) {
    ViewRequest request = ParseViewArguments(argc, argv);
    if (!request.error.empty()) {
        std::fprintf(stderr, "kv8view: %s (see --help)\n", request.error.c_str());
        return 2;
    }
    if (request.help) std::fputs(ViewUsageText().c_str(), stdout);
    pictureName = PutFileOnDrive(request.picturePath, request.hostArguments);
    std::vector<char*> arguments = HostArgv(argv[0], request.hostArguments);
    AddProgram("kv8view", ViewBody);
    return HostMain(static_cast<int>(arguments.size()), arguments.data(), "kv8view");
}
