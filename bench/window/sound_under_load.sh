#!/bin/sh
# Sixty seconds of the reader in a window with music 1 playing while
# articles and a picture are opened and left in a loop; the window host's
# --stats line at the end tells the sound figures (the goal: in steady play
# no underrun, no frame padded or left out).
# Runs under a virtual X server of its own:
#   sound_under_load.sh ISSUE_DIR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DISPLAY:-}" ]; then exec "$here/../../tests/window/with_xvfb.sh" "$0" "$@"; fi
cd "$1"
out=$(mktemp)
SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" ./kv8run --stats > "$out" 2>&1 &
pid=$!
window=$(xdotool search --sync --name kv8run | head -1)
place=$(xdotool getwindowgeometry "$window" | awk '/Position/{print $2}')
left=${place%,*}
top=${place#*,}
# The 720x540 window shows the 640x480 menu at (40, 30).
click() {
    xdotool mousemove $((left + 40 + $1)) $((top + 30 + $2)) mousedown 1
    sleep 0.25
    xdotool mouseup 1
}
sleep 2
click 598 195  # music 1
sleep 2
end=$(($(date +%s) + 60))
while [ "$(date +%s)" -lt "$end" ]; do
    click 35 235; sleep 1.5; xdotool key Escape; sleep 2              # the foreword
    click 325 255; sleep 2; xdotool key space; sleep 2                # a picture
    click 35 265; sleep 1.5; xdotool key Next Next; sleep 0.5; xdotool key Escape; sleep 2
done
click 30 195  # quit
wait "$pid"
grep "sound:" "$out"
rm -f "$out"
