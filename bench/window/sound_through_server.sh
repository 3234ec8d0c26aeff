#!/bin/sh
# sound_under_load.sh through a real audio server: a PulseAudio of its own
# with a null sink (tests/window/audio_server.sh), SDL's pulseaudio driver.
# Besides the window host's --stats line it prints what the server holds
# of the stream (its buffer and the sink's latency, from pactl, sampled
# every few seconds), the rest of the way to the ear:
#   sound_through_server.sh ISSUE_DIR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../tests/window/audio_server.sh"
trap stop_audio_server EXIT
start_audio_server
samples=$(mktemp)
(
    while sleep 5; do
        pactl list sink-inputs 2>/dev/null | awk '/Buffer Latency|Sink Latency/ {print $1, $3}'
    done
) >"$samples" &
sampler=$!
SDL_AUDIODRIVER=pulseaudio "$here/sound_under_load.sh" "$1"
kill "$sampler"
awk '$1 == "Buffer" {b += $2; nb++} $1 == "Sink" {s += $2; ns++}
     END {if (nb) printf "server: %.1f ms buffered for the stream, %.1f ms in the sink (%d samples)\n",
          b / nb / 1000, s / ns / 1000, nb}' "$samples"
rm -f "$samples"
