/*
 * Registers the launcher, the reader and the demo under the names a program file runs.
 */
#include "programs/issue_programs.h"

#include "demo/demo.h"
#include "launcher/launcher.h"
#include "machine/runtime/programs.h"
#include "reader/shell/reader.h"

void AddIssuePrograms() {
    AddProgram("kv8", RunLauncher);
    AddProgram("kv8run", RunReader);
    AddProgram("kv8demo", RunDemo);
}
