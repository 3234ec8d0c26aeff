/*
 * Keeps a list of armed faults. Each matching call counts down the matching entries, and an entry
 * fires when its count reaches exactly zero, so nth 2 fails the second call.
 */
#include "machine/runtime/file_faults.h"

#include <strings.h>

#include <vector>

namespace {
struct FileFault {
    std::string name;
    FileOperation operation;
    int remaining;
    int dosError;
};
std::vector<FileFault> faults;
}  // namespace

void InjectFileFault(const std::string& name, FileOperation operation, int nth, int dosError) {
    faults.push_back({name, operation, nth, dosError});
}

void ClearFileFaults() { faults.clear(); }

int InjectedFault(const std::string& name, FileOperation operation) {
    for (FileFault& fault : faults) {
        if (fault.operation != operation || strcasecmp(fault.name.c_str(), name.c_str()) != 0) continue;
        // Returning here leaves later matching entries uncounted for this call.
        if (--fault.remaining == 0) return fault.dosError;
    }
    return 0;
}
