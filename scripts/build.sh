#!/bin/sh
# Configures and builds one build folder: build.sh DIR [cmake options...]
set -eu
dir="$1"; shift
cd "$(dirname "$0")/.."
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$dir" -j "$(nproc)"
