// The main of every program file of the issue; the build names the program
// it runs first (KV8_PROGRAM_NAME).
#include "host/run/host_main.h"
#include "programs/issue_programs.h"

int main(int argc, char** argv) {
    AddIssuePrograms();
    return HostMain(argc, argv, KV8_PROGRAM_NAME);
}
