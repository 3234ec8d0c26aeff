#!/bin/sh
# Makes the README's pictures from headless runs of the built programs, so
# that they always show what the programs show: screenshots.sh [BUILD_DIR]
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
issue="${1:-$root/build}/issue"
out="$root/docs/pictures"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# shoot PROGRAM NAME SCRIPT-LINES: runs the program on the issue's drive
# and keeps its last shot as docs/pictures/NAME.png.
shoot() {
  program="$1"; name="$2"; shift 2
  printf '%s\n' "$@" "shot $work/$name.png" "close" > "$work/$name.script"
  "$issue/$program" --host=headless --drive="$issue" --max-time=200 --script="$work/$name.script"
  cp "$work/$name.png" "$out/$name.png"
}

shoot kv8 start "wait 500"
shoot kv8run menu "wait 1500"
shoot kv8run article "wait 1500" "key Enter Enter" "wait 800"
shoot kv8run picture "wait 1500" "mouse 325 255" "click left" "wait 1500"
shoot kv8run charts "wait 1500" "mouse 400 195" "click left" "wait 1500"
shoot kv8demo intro-title "wait 300" "key n" "wait 7000"
shoot kv8demo intro-scroller "wait 300" "key n" "wait 40000"
shoot kv8demo intro-flight "wait 300" "key n" "wait 104000"
echo "screenshots.sh: pictures in $out"
