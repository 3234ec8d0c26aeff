#!/bin/sh
# The issue in a web page: installs what the page needs, builds the programs and the
# issue (build/), builds the page (build-web/: index.html and its files)
# and serves it on 127.0.0.1. `web.sh build` only builds. PORT chooses the
# port (default 8008).
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" page
"$root/scripts/build.sh" "$root/build" -DKV8_TESTS=OFF -DKV8_BENCH=OFF
"$root/host/web/build_page.sh" "$root" "$root/build/issue" "$root/build-web"
if [ "${1:-}" = "build" ]; then
  exit 0
fi
port="${PORT:-8008}"
echo "web: the issue is at http://127.0.0.1:$port/ (Ctrl+C ends the server)"
exec python3 "$root/host/web/page_server.py" "$root/build-web" --port "$port" >/dev/null
