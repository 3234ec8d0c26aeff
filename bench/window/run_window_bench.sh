#!/bin/sh
# Runs the window host's benchmark under a virtual X server of its own.
#   run_window_bench.sh WINDOW_BENCH [all|idle|latency] [SECONDS] [KEYS]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
exec "$here/../../tests/window/with_xvfb.sh" "$@"
