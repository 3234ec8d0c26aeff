#!/bin/sh
# The reader in a real window under Xvfb with its sound through a real
# audio server (a PulseAudio of its own with a null sink): music 1 plays,
# the sink's monitor records it, and in steady play nothing is left out.
# Skipped (77) only when the server cannot start.
#   audio_server_test.sh ISSUE_DIR
set -eu
issue=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DISPLAY:-}" ] || [ -z "${KV8_IN_XVFB:-}" ]; then
    exec "$here/with_xvfb.sh" env KV8_IN_XVFB=1 "$0" "$@"
fi
. "$here/program_window.sh"
. "$here/audio_server.sh"
for tool in pulseaudio pactl parec sox; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: no $tool (scripts/install-deps.sh installs it)"
        exit 77
    fi
done
trap 'stop_audio_server; finish' EXIT
if ! start_audio_server; then
    echo "SKIP: the audio server did not start"
    exit 77
fi
export SDL_AUDIODRIVER=pulseaudio
start_reader "$issue" --stats
sleep 2
menu_click "$wid" 598 195  # music 1
sleep 2
parec -d kv8.monitor --file-format=wav "$work/sink.wav" &
recorder=$!
sleep 6
kill "$recorder"
wait "$recorder" || true
menu_click "$wid" 30 195  # quit
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || fail "the reader ended with $status"

rms=$(sox "$work/sink.wav" -n stat 2>&1 | awk '/^RMS +amplitude/ {print $3}')
seconds=$(sox "$work/sink.wav" -n stat 2>&1 | awk '/^Length/ {print $3}')
echo "the sink's monitor: ${seconds:-?} s recorded, RMS amplitude ${rms:-?}"
awk -v s="${seconds:-0}" 'BEGIN {exit !(s >= 4)}' || fail "the recording is too short"
awk -v r="${rms:-0}" 'BEGIN {exit !(r >= 0.01)}' || fail "the sink's monitor is silent: no music through the server"

stats=$(grep "sound:" "$work/err.txt" || true)
echo "$stats"
case $stats in
    *"in steady play "*" left out;"*) ;;
    *) fail "no sound figures from --stats" ;;
esac
left=$(echo "$stats" | sed -n 's/.*in steady play [0-9]* underruns, [0-9]* padded, \([0-9]*\) left out.*/\1/p')
made=$(echo "$stats" | sed -n 's/.*sound: [0-9]* Hz, \([0-9]*\) frames.*/\1/p')
# A client thread that a loaded machine wakes late leaves a surplus that is
# rightly dropped; what the server's own clock made, the rate follows. So
# a late wake may leave out a little, never the share that was heard as a
# faster, clicking tune (7 %): at most 1 % of the frames made.
awk -v l="${left:-x}" -v m="${made:-0}" 'BEGIN {exit !(l ~ /^[0-9]+$/ && m > 0 && l * 100 <= m)}' ||
    fail "frames left out in steady play: ${left:-?} of ${made:-?}"
[ "$failures" -eq 0 ]
