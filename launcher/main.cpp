/*
 * Hands the arguments, the name "kv8" and RunLauncher to HostMain and returns its result.
 */
#include "host/common/host_main.h"
#include "launcher/launcher.h"

int main(int argc, char** argv) { return HostMain(argc, argv, "kv8", RunLauncher); }
