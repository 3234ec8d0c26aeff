#include "host/common/host_main.h"
#include "programs/issue_programs.h"

// Registers the issue's programs, then lets the host run kv8demo first.
int main(int argc, char** argv) {
    AddIssuePrograms();
    return HostMain(argc, argv, "kv8demo");
}
