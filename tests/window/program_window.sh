# Sourced by the window tests that run the programs, after they are
# under Xvfb: a work folder that goes at the end together with a program
# still running ($pid), the drivers, and the count of failures.
work=$(mktemp -d)
pid=""
finish() {
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap finish EXIT
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
# SDL's own libraries keep some memory to the end in sanitizer builds.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export ASAN_OPTIONS
failures=0
