#!/bin/sh
# The launcher in a real window under Xvfb: "2" starts the reader in the
# same machine and the same window, which keeps its place and names the
# running program; closing it during the reader ends everything with 0.
#   chain_window_test.sh ISSUE_DIR
set -eu
issue=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DISPLAY:-}" ] || [ -z "${KV8_IN_XVFB:-}" ]; then
    exec "$here/with_xvfb.sh" env KV8_IN_XVFB=1 "$0" "$@"
fi
. "$here/program_window.sh"
check() {  # check DESCRIPTION COMMAND...
    what=$1
    shift
    if "$@"; then echo "ok: $what"; else echo "FAIL: $what" >&2; failures=$((failures + 1)); fi
}
# Windows of any of the issue's programs, visible now.
program_windows() { xdotool search --onlyvisible --name '^kv8' 2>/dev/null | wc -l; }
geometry() { xdotool getwindowgeometry "$1" | grep Position; }

"$issue/kv8" --scale=1 --drive="$issue" 2>"$work/err.txt" &
pid=$!
# Generous: on a loaded machine the first window of a run can be slow.
wid=$(timeout 90 xdotool search --sync --onlyvisible --name '^kv8$' | head -n 1) || true
if [ -z "$wid" ]; then
    echo "FAIL: the launcher's window did not appear" >&2
    cat "$work/err.txt" >&2
    exit 1
fi
before=$(geometry "$wid")
xdotool windowfocus --sync "$wid"
sleep 0.5
xdotool key 2
reader=$(timeout 30 xdotool search --sync --onlyvisible --name '^kv8run$' | head -n 1) || true
check "the reader runs in the launcher's window, named after it" test "$reader" = "$wid"
sleep 2
check "exactly one window (found $(program_windows))" test "$(program_windows)" -eq 1
check "at the same place ($before, now $(geometry "$wid"))" test "$(geometry "$wid")" = "$before"
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=""
check "closing during the reader ends the launcher too, with 0 (got $status)" test "$status" -eq 0
if [ "$failures" -gt 0 ]; then
    cat "$work/err.txt" >&2
    exit 1
fi
