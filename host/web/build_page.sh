#!/bin/sh
# Builds the page: build_page.sh SOURCE_DIR ISSUE_DIR OUT_DIR. The module
# comes from an emscripten build of SOURCE_DIR (release, in OUT_DIR/cmake),
# the drive from the files the native build's issue folder ISSUE_DIR lists
# (pack_drive.sh). OUT_DIR ends up holding index.html and its files
# (page-files.txt lists them), each with its compressed copies beside it.
set -eu
if ! command -v emcmake >/dev/null 2>&1; then
  echo "build_page: SKIPPED: emscripten is not installed (scripts/install-deps.sh installs it)"
  exit 77
fi
src="$(cd "$1" && pwd)"
issue="$(cd "$2" && pwd)"
out="$3"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
# Debian's emscripten finds its JavaScript tools through the system's node
# modules, which another node does not look in by itself.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

if [ ! -f "$out/cmake/build.ninja" ]; then
  emcmake cmake -S "$src" -B "$out/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$out/cmake" --target kv8page -j "$(nproc)"

"$src/host/web/pack_drive.sh" "$issue" "$out/drive"
# The packager reminds of a link option on every run (the module has it);
# its messages are shown only when it fails.
if ! (cd "$out" && python3 /usr/share/emscripten/tools/file_packager.py issue.data \
  --preload "drive@/issue" --js-output=issue.data.js >/dev/null 2>"$out/packager.log"); then
  cat "$out/packager.log" >&2
  exit 1
fi

cp "$out/cmake/host/web/kv8.js" "$out/cmake/host/web/kv8.wasm" "$out/"
page="$src/host/web/page"
cp "$page/index.html" "$page/page.js" "$page/page.css" "$page/sound_worklet.js" "$page/manifest.webmanifest" \
  "$page"/icon/*.png "$out/"
# The service worker with this build's stamp, and the compressed copies a
# server sends.
python3 "$src/host/web/page_files.py" "$out"
