#pragma once
// The page host: the machine in a canvas of a web page, with its sound in
// the page's audio graph and the page's keys and mouse, paced by the wall
// clock.

#include <cstdint>

#include "host/run/host_backend.h"

extern const HostBackend kPageHost;

// The BIOS's tick count (0040:006C) as the machine holds it; 0 without a machine.
uint32_t WebBiosTicks();
// The display to the canvas as it is, without the pointer; nothing without a machine.
void WebShowWithoutPointer();
