#!/bin/sh
# Runs a command under a virtual X server of its own: Xvfb picks a free
# display number itself (-displayfd), the command gets it in DISPLAY, and
# the server goes away with the command, whatever way it ends. -noreset:
# settings such as a keyboard layout outlive the client that made them.
#   with_xvfb.sh COMMAND [ARGUMENTS...]
set -eu
state=$(mktemp -d)
server=""
cleanup() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$state"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$state/display" 2>"$state/xvfb.log" &
server=$!
tries=0
while [ ! -s "$state/display" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 200 ] || ! kill -0 "$server" 2>/dev/null; then
        echo "with_xvfb: the X server did not start:" >&2
        cat "$state/xvfb.log" >&2
        exit 1
    fi
    sleep 0.05
done
DISPLAY=":$(head -n 1 "$state/display")"
export DISPLAY
unset WAYLAND_DISPLAY
status=0
"$@" || status=$?
exit "$status"
