#!/bin/sh
# The reader in a real window under Xvfb, closed by the window manager's
# way of ending a program (SIGTERM, as the session does at log-out) in the
# menu, a picture and the charts dialog: each run ends with 0.
#   close_window_test.sh ISSUE_DIR
set -eu
issue=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DISPLAY:-}" ] || [ -z "${KV8_IN_XVFB:-}" ]; then
    exec "$here/with_xvfb.sh" env KV8_IN_XVFB=1 "$0" "$@"
fi
. "$here/program_window.sh"
picture() { import -window "$1" "$work/$2.png" && md5sum <"$work/$2.png" | cut -d' ' -f1; }

for state in menu picture charts; do
    start_reader "$issue"
    sleep 2
    menu=$(picture "$wid" menu)
    case $state in
        picture) menu_click "$wid" 325 255 ;;
        charts) menu_click "$wid" 400 195 ;;
    esac
    sleep 2
    if [ "$state" != menu ] && [ "$(picture "$wid" "$state")" = "$menu" ]; then fail "$state: still the menu"; fi
    kill -TERM "$pid"
    status=0
    wait "$pid" || status=$?
    pid=""
    if [ "$status" -eq 0 ]; then echo "ok: closed in the $state with 0"; else fail "$state: exit code $status"; fi
    if [ -s "$work/err.txt" ]; then
        fail "$state: said on standard error:"
        cat "$work/err.txt" >&2
    fi
done
[ "$failures" -eq 0 ]
