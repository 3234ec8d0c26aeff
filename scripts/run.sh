#!/bin/sh
# Installs what building and running need (nothing the tests need),
# builds the programs and the issue's content, and starts the magazine in
# its folder. Extra arguments go to kv8.
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" running
"$root/scripts/build.sh" "$root/build" -DKV8_TESTS=OFF -DKV8_BENCH=OFF
cd "$root/build/issue"
exec ./kv8 "$@"
