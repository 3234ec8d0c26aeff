#!/bin/sh
# Two builds of one commit give the same package, byte for byte: the one
# this build folder made (package_test.sh) against one from a fresh clone
# of the same commit in another folder, built there from scratch.
#   reproducible_test.sh SOURCE_DIR PACKAGE_DIR
set -eu
src="$1"; first="$2"
deb=$(ls "$first"/kv8_*.deb 2>/dev/null || true)
[ -n "$deb" ] || { echo "reproducible_test: no package in $first (package_test makes it)" >&2; exit 1; }
if [ -n "$(git -C "$src" status --porcelain --untracked-files=no)" ]; then
  echo "reproducible_test: SKIPPED: the checkout has changes, so its build is of no commit"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git clone -q "$src" "$work/clone"
git -C "$work/clone" checkout -q "$(git -C "$src" rev-parse HEAD)"
"$work/clone/scripts/package.sh" > "$work/build.log" 2>&1 || { cat "$work/build.log" >&2; exit 1; }
second="$work/clone/build-package/$(basename "$deb")"
if ! cmp "$deb" "$second"; then
  for part in "$deb" "$second"; do dpkg-deb -c "$part" | md5sum; done
  echo "reproducible_test: the two packages of $(git -C "$src" rev-parse --short HEAD) differ" >&2
  exit 1
fi
echo "reproducible_test: $(basename "$deb") is the same from a fresh clone"
