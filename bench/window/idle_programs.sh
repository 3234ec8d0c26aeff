#!/bin/sh
# The CPU the issue's programs take while they wait in a window: the
# reader's menu, an article in its lister, the launcher's start screen
# (a text screen with the cursor blinking, waiting for a key), the charts
# dialog and the intro's sound question. Each is
# measured for SECONDS (default 10) after two seconds to settle, as the
# CPU time of all the process's threads (/proc/PID/task/*/schedstat), then
# the program is ended. Runs under a virtual X server of its own; without
# a sound device, SDL_AUDIODRIVER=dummy (the default here).
#   idle_programs.sh ISSUE_DIR [SECONDS]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DISPLAY:-}" ]; then exec "$here/../../tests/window/with_xvfb.sh" "$0" "$@"; fi
cd "$1"
seconds=${2:-10}
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" SDL_VIDEODRIVER=x11

cpu_ns() {
    total=0
    for task in /proc/"$1"/task/*/schedstat; do
        total=$((total + $(cut -d' ' -f1 "$task")))
    done
    echo "$total"
}

# measure NAME PROGRAM WINDOW_NAME SETUP: SETUP runs with $left/$top set to
# the window's place once it is up.
measure() {
    name=$1 program=$2 setup=$3
    out=$(mktemp)
    "./$program" --stats > "$out" 2>&1 &
    pid=$!
    window=$(xdotool search --sync --name "$program" | head -1)
    place=$(xdotool getwindowgeometry "$window" | awk '/Position/{print $2}')
    left=${place%,*}
    top=${place#*,}
    sleep 1
    eval "$setup"
    sleep 2
    from=$(cpu_ns "$pid")
    sleep "$seconds"
    to=$(cpu_ns "$pid")
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    awk -v n="$name" -v d=$((to - from)) -v s="$seconds" \
        'BEGIN { printf "%-44s %5.2f %% of a core (%.0f ms CPU in %d s)\n", n, d / (s * 1e7), d / 1e6, s }'
    grep "frames:" "$out" | sed 's/^/    /' || true
    rm -f "$out"
}

# The 720x540 window shows the 640x480 menu at (40, 30).
click() {
    xdotool mousemove $((left + 40 + $1)) $((top + 30 + $2)) mousedown 1
    sleep 0.25
    xdotool mouseup 1
}

measure "reader's menu" kv8run ":"
measure "an article in the reader's lister" kv8run "click 35 235; sleep 1.5"
measure "start screen, cursor blinking, key wait" kv8 ":"
measure "the charts dialog, text pointer polled" kv8run "click 400 195; sleep 1.5"
measure "the intro's sound question, cursor blinking" kv8demo ":"
