#!/bin/sh
# Sets everything up, builds, and runs every test twice: a plain build and
# one with the address and undefined-behaviour sanitizers; then every
# fuzzing harness for a short budget on its corpus.
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" testing
"$root/scripts/build.sh" "$root/build" -DKV8_BENCH=OFF
(cd "$root/build" && ctest --output-on-failure -j "$(nproc)")
"$root/scripts/build.sh" "$root/build-sanitize" -DKV8_SANITIZE=ON -DKV8_BENCH=OFF -DKV8_SDL=OFF
(cd "$root/build-sanitize" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j "$(nproc)")
"$root/scripts/fuzz.sh"
