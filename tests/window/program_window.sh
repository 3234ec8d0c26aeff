# Sourced by the window tests that run the issue's programs, after they are
# under Xvfb: a work folder that goes at the end together with a program
# still running ($pid), the drivers, the count of failures, and the
# reader started in its window.
work=$(mktemp -d)
pid=""
finish() {
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap finish EXIT
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
# SDL's own libraries keep some memory to the end in sanitizer builds.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export ASAN_OPTIONS
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# At scale 1 the 640x480 menu lies centred in the 720x540 window.
menu_click() {  # menu_click WINDOW X Y
    xdotool mousemove --sync --window "$1" $(($2 + 40)) $(($3 + 30)) click 1
}

# Starts the reader at scale 1 (further options after the issue folder),
# its messages in $work/err.txt, and sets $pid and $wid once its window is
# up and focused; ends the test when no window comes.
start_reader() {  # start_reader ISSUE_DIR [OPTION...]
    reader_issue=$1
    shift
    "$reader_issue/kv8run" --scale=1 --drive="$reader_issue" "$@" 2>"$work/err.txt" &
    pid=$!
    # Generous: on a loaded machine the first window of a run can be slow.
    wid=$(timeout 90 xdotool search --sync --onlyvisible --name '^kv8run$' | head -n 1) || true
    if [ -z "$wid" ]; then
        fail "the reader's window did not appear"
        cat "$work/err.txt" >&2
        exit 1
    fi
    xdotool windowfocus --sync "$wid"
}
