# Sourced: a PulseAudio server of the caller's own, with one null sink
# (kv8) at 48 kHz, in a runtime folder of its own, so that neither a
# desktop's server nor another test's is touched (as root too). Sets
# PULSE_SERVER for the programs started afterwards and stops the server at
# start_audio_server's caller's end (stop_audio_server). Returns 1, with the
# server's words on standard error, when it does not start.
audio_dir=""
audio_pid=""
start_audio_server() {
    audio_dir=$(mktemp -d)
    mkdir -p "$audio_dir/pulse"
    HOME="$audio_dir" XDG_RUNTIME_DIR="$audio_dir" PULSE_RUNTIME_PATH="$audio_dir/pulse" \
        PULSE_STATE_PATH="$audio_dir" \
        pulseaudio --system=false --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes \
        -n --load="module-null-sink sink_name=kv8 rate=48000" \
        --load="module-native-protocol-unix socket=$audio_dir/pulse/native auth-anonymous=1" \
        --log-target=stderr >"$audio_dir/server.log" 2>&1 &
    audio_pid=$!
    PULSE_SERVER="unix:$audio_dir/pulse/native"
    export PULSE_SERVER
    # Its clients look for settings and a cookie in HOME: the private one.
    HOME="$audio_dir"
    export HOME
    tries=0
    until pactl info >/dev/null 2>&1; do
        tries=$((tries + 1))
        if [ "$tries" -gt 100 ] || ! kill -0 "$audio_pid" 2>/dev/null; then
            cat "$audio_dir/server.log" >&2
            return 1
        fi
        sleep 0.1
    done
}
stop_audio_server() {
    if [ -n "$audio_pid" ]; then
        kill "$audio_pid" 2>/dev/null || true
        wait "$audio_pid" 2>/dev/null || true
        audio_pid=""
    fi
    if [ -n "$audio_dir" ]; then rm -rf "$audio_dir"; fi
}
