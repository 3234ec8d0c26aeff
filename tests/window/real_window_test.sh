#!/bin/sh
# The window host in a real X server. The probe program runs once on the
# headless host with a script and once in a window under Xvfb with the same
# input typed through the X server on a German keyboard layout; each window
# capture, sampled back to the mode's own pixels, must equal the headless
# shot of the same screen. Also: Ctrl+F5 screenshots, Alt+Enter full
# screen, the host pointer following the program's set-position, the end
# screen after a failure, and a close that runs the stop handlers.
#   real_window_test.sh PROBE COMPARE      (KV8_KEEP=1 keeps the files;
#   after a failure they are copied to ./real_window_failed)
set -eu
probe=$(realpath "$1")
compare=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DISPLAY:-}" ] || [ -z "${KV8_IN_XVFB:-}" ]; then
    exec "$here/with_xvfb.sh" env KV8_IN_XVFB=1 "$0" "$@"
fi

work=$(mktemp -d)
started_in=$(pwd)
window_pid=""
wm_pid=""
finish() {
    if [ -n "$window_pid" ]; then kill "$window_pid" 2>/dev/null || true; fi
    if [ -n "$wm_pid" ]; then kill "$wm_pid" 2>/dev/null || true; fi
    if [ -n "${KV8_KEEP:-}" ]; then echo "kept $work" >&2; else rm -rf "$work"; fi
}
trap finish EXIT
cd "$work"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
check() {  # check DESCRIPTION COMMAND...
    what=$1
    shift
    if "$@"; then echo "ok: $what"; else fail "$what"; fi
}

setxkbmap de

# Full screen is the window manager's to grant; without one it is not checked.
start_window_manager() {
    command -v openbox >/dev/null && command -v xprop >/dev/null || return 1
    openbox --sm-disable >openbox.log 2>&1 &
    wm_pid=$!
    tries=0
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
        tries=$((tries + 1))
        [ "$tries" -le 200 ] || return 1
        sleep 0.05
    done
}
have_wm=yes
start_window_manager || have_wm=""

# --- the reference: the headless host -----------------------------------
cat >run.script <<'SCRIPT'
wait 500
shot graphics.png
key x
wait 300
mouse 356 111
type "zyäöüßZ@"
key Enter
wait 300
shot text.png
text text.txt
key g
wait 300
shot low.png
key Escape
SCRIPT
headless_status=0
"$probe" --host=headless --script=run.script >/dev/null 2>headless.err || headless_status=$?
check "headless run ends with the probe's failure code 3" test "$headless_status" -eq 3
check "headless text shows the typed codes" grep -q "Codes: 7A 79 84 94 81 E1 5A 40" text.txt
check "headless text shows the mouse" grep -q "Maus: 352 104" text.txt

# --- the window -----------------------------------------------------------
# In a sanitizer build: the D-Bus and OpenGL libraries that SDL loads keep
# some memory to the end, which is theirs to keep; the headless run above
# still looks for leaks of ours.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export ASAN_OPTIONS
start_window() {
    "$probe" --scale=1 2>>window.err &
    window_pid=$!
    # Generous: on a loaded machine the first window of a run can be slow.
    wid=$(timeout 90 xdotool search --sync --onlyvisible --name '^kv8probe$' | head -n 1) || true
    if [ -z "$wid" ]; then
        echo "FAIL: the window did not appear" >&2
        cat window.err >&2
        exit 1
    fi
    xdotool windowfocus --sync "$wid"
}
# screen DESCRIPTION NAME SHOT X Y WIDTH HEIGHT: captures the window until
# it equals the headless shot (the program may still be drawing), at most
# ten seconds; the last capture stays as window-NAME.png.
screen() {
    what=$1 name=$2
    shift 2
    tries=0
    until import -window "$wid" "window-$name.png" && "$compare" "window-$name.png" "$@" >compare.log 2>&1; do
        tries=$((tries + 1))
        if [ "$tries" -ge 40 ]; then
            cat compare.log >&2
            fail "$what"
            return 0
        fi
        sleep 0.25
    done
    echo "ok: $what ($(cat compare.log))"
}
# The window's inside on the screen: where the pointer lands when put at
# the window's (0, 0).
window_origin() {
    xdotool mousemove --sync --window "$wid" 0 0
    eval "$(xdotool getmouselocation --shell)"
    origin_x=$X
    origin_y=$Y
}
pointer_inside() {
    eval "$(xdotool getmouselocation --shell)"
    echo "$((X - origin_x)),$((Y - origin_y))"
}

start_window
screen "640x480 shown as it is, centred in the 720x540 window" graphics graphics.png 40 30 640 480

xdotool key ctrl+F5
tries=0
until [ -f kv8probe-001.png ] && grep -q "kv8probe-001.png" window.err || [ "$tries" -ge 40 ]; do
    tries=$((tries + 1))
    sleep 0.25
done
check "Ctrl+F5 writes a numbered screenshot equal to the headless shot" \
    "$compare" kv8probe-001.png graphics.png 0 0 640 480
check "Ctrl+F5 says so on standard error" grep -q "screenshot kv8probe-001.png" window.err

window_origin
xdotool mousemove --window "$wid" 10 10
sleep 0.3
xdotool key x
tries=0
until [ "$(pointer_inside)" = "360,271" ] || [ "$tries" -ge 40 ]; do
    tries=$((tries + 1))
    sleep 0.25
done
check "the host pointer follows the program's set-position: 320,100 at 360,271 (it is at $(pointer_inside))" \
    test "$(pointer_inside)" = "360,271"

# Keys by their X key codes, as a person's keyboard sends them; on the
# German layout they type z y ä ö ü ß Z @ (29 is where a US keyboard has Y,
# 52 where it has Z; 108 is AltGr). By name xdotool would lend ä, ö, ü and
# ß a spare key code and take it back at once, sooner than a busy program
# may read the key.
xdotool mousemove --window "$wid" 400 300
sleep 0.3
xdotool key 29 52 48 47 34 20 shift+29 108+24 Return
screen "text mode stretched to 4:3, German typing and the mouse as headless" text text.png 0 0 720 540

xdotool key g
screen "320x200 stretched to 4:3" low low.png 40 30 640 480

if [ -n "$have_wm" ]; then
    xdotool key alt+Return
    screen "Alt+Enter: full screen on 1280x1024, the picture at twice its shape" full low.png 0 32 1280 960
    xdotool key alt+Return
    screen "Alt+Enter again: back in the window" back low.png 40 30 640 480
else
    echo "skipped: full screen (no window manager; install openbox and x11-utils)"
fi

xdotool key Escape
tries=0
until grep -q "Probe: Ende mit Fehler 3" window.err || [ "$tries" -ge 40 ]; do
    tries=$((tries + 1))
    sleep 0.25
done
sleep 0.5
check "after the failure the window stays" kill -0 "$window_pid"
import -window "$wid" window-end.png
check "the end screen shows the message" sh -c "! cmp -s window-end.png window-low.png"
check "the message is on standard error too" grep -q "Probe: Ende mit Fehler 3" window.err
xdotool key space
window_status=0
wait "$window_pid" || window_status=$?
window_pid=""
check "a key ends the end screen with the program's code 3" test "$window_status" -eq 3

# --- a close ends the program cleanly ---------------------------------------
KV8_PROBE_MARK="$work/mark" "$probe" --scale=1 2>>window.err &
window_pid=$!
timeout 20 xdotool search --sync --onlyvisible --name '^kv8probe$' >/dev/null || true
kill -TERM "$window_pid"
close_status=0
wait "$window_pid" || close_status=$?
window_pid=""
check "closing ends with code 0" test "$close_status" -eq 0
check "closing runs the stop handlers" grep -q stopped mark

if [ "$failures" -gt 0 ]; then
    echo "--- standard error of the window runs:" >&2
    cat window.err >&2
    rm -rf "$started_in/real_window_failed"
    cp -r "$work" "$started_in/real_window_failed" && echo "captures and shots kept in $started_in/real_window_failed" >&2
    exit 1
fi
