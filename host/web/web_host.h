#pragma once
// The page host: the machine in a canvas of a web page, with its sound in
// the page's audio graph and the page's keys and mouse, paced by the wall
// clock.

#include "host/run/host_backend.h"

extern const HostBackend kPageHost;
