#!/bin/sh
# Makes the headless reference outputs of a build: every program's shots,
# text and attribute dumps and WAVs, kv8play on every output device,
# kv8view on every adapter. Run it on the build before a change that should
# change nothing and on the build after, then compare the two folders:
#   reference-outputs.sh BUILD_DIR OUT_DIR && cmp -s / diff -r OLD NEW
set -eu
build="$(cd "$1" && pwd)"
out="$2"
issue="$build/issue"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$issue/." "$work/"

# run NAME PROGRAM [HOST OPTIONS...] -- SCRIPT LINES: one headless run on a
# fresh copy of the issue; its dumps, WAV and exit code land in OUT_DIR.
run() {
  name="$1"; program="$2"; shift 2
  options=""
  while [ "$1" != "--" ]; do options="$options $1"; shift; done
  shift
  drive="$work/$name"
  cp -r "$issue" "$drive"
  printf '%s\n' "$@" > "$drive.script"
  code=0
  # shellcheck disable=SC2086
  (cd "$out" && "$drive/$program" --host=headless --drive="$drive" --max-time=300 \
    --script="$drive.script" $options > "$name.stdout" 2> "$name.stderr") || code=$?
  echo "$code" > "$out/$name.exit"
  for written in "$drive"/*; do  # files the programs wrote (the charts result)
    base="$(basename "$written")"
    [ -e "$issue/$base" ] || cp "$written" "$out/$name.$base"
  done
}

menu="wait 1500"

run start kv8 -- "wait 500" "shot start.png" "text start.txt" "attrs start.attrs" "close"
run launcher-reader kv8 "--wav=launcher-reader.wav" -- "wait 500" "key 2" "wait 2000" \
  "shot launcher-menu.png" "mouse 598 195" "press left" "wait 150" "release left" "wait 3000" \
  "mouse 30 195" "click left" "wait 500" "wait 1000" "text launcher-end.txt"
run menu kv8run -- "$menu" "shot menu.png" "text menu.txt" "mouse 30 195" "click left" "wait 500"
run article kv8run -- "$menu" "key Enter Enter" "wait 800" "shot article.png" "text article.txt" \
  "attrs article.attrs" "key PageDown PageDown Down" "wait 300" "text article2.txt" "key Escape" "wait 500" \
  "shot article-back.png" "close"
run picture kv8run -- "$menu" "mouse 325 255" "click left" "wait 1500" "shot picture.png" "key Escape" \
  "wait 800" "shot picture-back.png" "close"
run charts kv8run -- "$menu" "mouse 400 195" "click left" "wait 1500" "shot charts.png" "text charts.txt" \
  "mouse 320 100" "click left" "wait 800" "shot charts-vote.png" "key Escape" "wait 500" "close"
run music kv8run "--wav=music.wav" -- "$menu" "mouse 598 195" "press left" "wait 150" "release left" \
  "wait 4000" "shot music.png" "mouse 30 195" "click left" "wait 500"
run demo kv8demo "--wav=demo.wav" -- "wait 300" "key y" "wait 7000" "shot demo-title.png" "wait 33000" \
  "shot demo-scroller.png" "wait 64000" "shot demo-flight.png" "wait 20000" "shot demo-late.png" "key Escape" \
  "wait 500" "close"
run demo-silent kv8demo -- "wait 300" "key n" "wait 7000" "shot demo-silent.png" "close"
run ega kv8run "--adapter=ega" -- "wait 1500" "shot ega.png" "text ega.txt" "close"
run hercules kv8run "--adapter=hercules" "--mono=amber" -- "wait 1500" "shot hercules.png" "close"
for adapter in vga ega hercules; do
  run "view-$adapter" kv8view "--adapter=$adapter" "imwald.pcx" -- "wait 2000" "shot view-$adapter.png" "key Escape"
done
mod="$(ls "$issue" | grep -i '\.mod$' | head -1)"
for device in sb speaker lpt1 lpt2 lpt1,lpt2; do
  for rate in 8000 11000 22000; do
    name="play-$(echo "$device" | tr , -)-$rate"
    run "$name" kv8play "--out=$device" "--rate=$rate" "--seconds=3" "--wav=$name.wav" "$mod" -- "wait 1"
  done
done
echo "reference-outputs.sh: $(ls "$out" | wc -l) files in $out"
