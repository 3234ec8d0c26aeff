#!/bin/sh
# Fails when a C++ file of the tree is not laid out as .clang-format says;
# `scripts/check-format.sh --fix` lays them out.
set -eu
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--fix" ]; then
  git ls-files '*.cpp' '*.h' | xargs clang-format -i
  exit 0
fi
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
