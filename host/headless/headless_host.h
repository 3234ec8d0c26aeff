#pragma once
// The deterministic host that tests and automation use: input from a
// script at machine times, output to files, the clock as fast as it goes.

#include "host/run/host_backend.h"

extern const HostBackend kHeadlessHost;
