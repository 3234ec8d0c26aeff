// The headless host's script parser on any text: it answers with actions
// in time order or with the line it could not read, never more.
#include <string>

#include "fuzz/fuzz_machine.h"
#include "host/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ScriptParse parse = ParseScript(std::string(reinterpret_cast<const char*>(data), size));
    if (!parse.ok) return 0;
    for (size_t i = 1; i < parse.actions.size(); ++i) {
        if (parse.actions[i].timeNs < parse.actions[i - 1].timeNs) FuzzFailure("script actions out of time order");
    }
    return 0;
}
