#pragma once
// The back ends this build has, by host kind.

#include "host/common/options.h"
#include "host/run/host_backend.h"

// Null when this build has no host of that kind.
const HostBackend* FindHostBackend(HostKind kind);
