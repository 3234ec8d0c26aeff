#pragma once
// Running another program of the issue and waiting for it to end.

#include <string>

enum class ChildStart { Ran, NotFound, OutOfMemory, Failed };

// The DOS name ("kv8run.exe") is looked up in the current directory, with
// or without its extension; nothing but the name is passed, and the child
// inherits the environment (and with it the host settings).
ChildStart RunChild(const std::string& dosName);
