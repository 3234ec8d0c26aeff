#pragma once
// The deterministic host that tests and automation use: input from a
// script at machine times, output to files, the clock as fast as it goes.

#include <string>

#include "host/common/options.h"

int RunHeadless(const HostOptions& options, const std::string& programName, void (*body)());
