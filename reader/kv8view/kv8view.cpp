// kv8view: a picture shown by the reader's own 16-colour viewer, through
// the same modelled machine, so that a person can see the EGA and
// monochrome paths that the menu (which needs a VGA) never reaches.
#include <cstdio>
#include <filesystem>

#include "host/common/host_main.h"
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
    std::filesystem::path path(request.picturePath);
    pictureName = path.filename().string();
    // The picture's folder is the drive; a bare name stays on the drive the
    // options give.
    if (path.has_parent_path()) request.hostArguments.push_back("--drive=" + path.parent_path().string());
    std::vector<char*> arguments{argv[0]};
    for (std::string& argument : request.hostArguments) arguments.push_back(argument.data());
    AddProgram("kv8view", ViewBody);
    return HostMain(static_cast<int>(arguments.size()), arguments.data(), "kv8view");
}
