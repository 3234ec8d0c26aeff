/*
 * Hands the arguments, the name "kv8run" and RunReader to HostMain.
 */
#include "host/common/host_main.h"
#include "reader/shell/reader.h"

int main(int argc, char** argv) { return HostMain(argc, argv, "kv8run", RunReader); }
