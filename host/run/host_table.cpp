#include "host/run/host_table.h"

// Which back ends exist is the build's choice: the window where SDL is
// built, the page in a WebAssembly build, the headless host wherever
// files can be written.
#if KV8_HEADLESS_HOST
#include "host/headless/headless_host.h"
#endif
#if KV8_WINDOW_HOST
#include "host/sdl/window_host.h"
#endif
#if KV8_PAGE_HOST
#include "host/web/web_host.h"
#endif

namespace {

struct HostEntry {
    HostKind kind;
    const HostBackend* backend;
};

const HostEntry kHosts[] = {
#if KV8_HEADLESS_HOST
    {HostKind::Headless, &kHeadlessHost},
#endif
#if KV8_WINDOW_HOST
    {HostKind::Window, &kWindowHost},
#endif
#if KV8_PAGE_HOST
    // In a browser the page is the window a person reads the issue in.
    {HostKind::Window, &kPageHost},
#endif
};

}  // namespace

const HostBackend* FindHostBackend(HostKind kind) {
    for (const HostEntry& entry : kHosts)
        if (entry.kind == kind) return entry.backend;
    return nullptr;
}
