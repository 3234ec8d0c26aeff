#pragma once
// Screenshots on the host's key: the display at the mode's own size, as
// the headless host's `shot` writes it, into the current directory under
// the first free numbered name.

#include <cstdint>
#include <string>

// "kv8run-001.png", the first of 001..999 that does not exist yet in
// directory; empty when all are taken.
std::string NextScreenshotName(const std::string& directory, const std::string& programName);
// Writes the display at machine time timeNs and says so on standard error.
void TakeScreenshot(const std::string& programName, uint64_t timeNs);
