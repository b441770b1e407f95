# A private PulseAudio server for tests. Source common.sh and this file, then:
#
#     pulse_start            # daemon in a temp folder, null sink as default
#     pulse_play CMD ARGS    # CMD's raw float32le stereo 44100 Hz into the sink
#     pulse_stop_player      # ends the player only
#     pulse_kill_server      # ends the daemon only (the folder stays)
#     pulse_stop             # ends what we started and removes the folder
#     pulse_capture_streams  # how many capture streams the server has open
#     pulse_capturing        # true while at least one is
#
# Everything the daemon and its clients touch lives under $PULSE_DIR, so
# other servers on this machine are neither reached nor disturbed, and we
# only ever kill the PIDs we started. Call pulse_stop from the caller's
# EXIT trap.
#
# Facts the tests rely on: a fresh null sink delivers nothing for about
# 1.5 s, unless it is suspended and resumed after the player connects
# (pulse_play does that); the signal arrives sample-exact in float32; the
# first buffer of a new capture stream is all zeros.

PULSE_DIR=""
PULSE_PID=""
PULSE_PLAYER_PID=""

# Sets the client environment to the folder without starting anything; a
# client then finds no server (used for the no-server checks too).
pulse_env() {
    local dir=$1
    export XDG_RUNTIME_DIR=$dir PULSE_RUNTIME_PATH=$dir PULSE_STATE_PATH=$dir/state
    export PULSE_SERVER=unix:$dir/native PULSE_COOKIE=$dir/cookie
    # Clients must never spawn a daemon of their own.
    export PULSE_CLIENTCONFIG=$dir/client.conf
    # pulseaudio keeps files under HOME as well; keep them here.
    export HOME=$dir
    mkdir -p "$dir/state"
    echo "autospawn = no" >"$dir/client.conf"
}

pulse_start() {
    PULSE_DIR=$(mktemp -d "${TMPDIR:-/tmp}/strands-pulse.XXXXXX")
    pulse_env "$PULSE_DIR"
    cat >"$PULSE_DIR/server.pa" <<EOF
load-module module-native-protocol-unix auth-anonymous=1 socket=$PULSE_DIR/native
load-module module-null-sink sink_name=strands_null format=float32le rate=44100 channels=2
set-default-sink strands_null
set-default-source strands_null.monitor
EOF
    # As root it warns that it is not meant to run as root, and works.
    pulseaudio -n -F "$PULSE_DIR/server.pa" --daemonize=no --exit-idle-time=-1 \
        --use-pid-file=no --log-target=stderr >"$PULSE_DIR/server.log" 2>&1 &
    PULSE_PID=$!
    local i
    for i in $(seq 100); do
        if pactl info >/dev/null 2>&1 && pactl list short sinks 2>/dev/null | grep -q strands_null; then
            return 0
        fi
        if ! kill -0 "$PULSE_PID" 2>/dev/null; then break; fi
        sleep 0.1
    done
    echo "pulse_start: the server did not come up; its log:" >&2
    cat "$PULSE_DIR/server.log" >&2
    return 1
}

# Plays the generator's output into the null sink and waits until the
# sink delivers it.
pulse_play() {
    pulse_stop_player
    # pacat is the one we track; the generator ends on the broken pipe.
    pacat --playback --raw --format=float32le --rate=44100 --channels=2 \
        --latency-msec=20 --device=strands_null --client-name=strands-test < <("$@") &
    PULSE_PLAYER_PID=$!
    local i
    for i in $(seq 50); do
        if pactl list short sink-inputs 2>/dev/null | grep -q .; then break; fi
        sleep 0.1
    done
    pactl suspend-sink strands_null 1
    pactl suspend-sink strands_null 0
}

# Capture streams are source outputs; pacat's playback is a sink input,
# so only the program under test counts.
pulse_capture_streams() { pactl list short source-outputs 2>/dev/null | grep -c . || true; }
pulse_capturing() { [[ "$(pulse_capture_streams)" -ge 1 ]]; }

pulse_stop_player() {
    if [[ -n "$PULSE_PLAYER_PID" ]]; then
        kill_ours "$PULSE_PLAYER_PID"
        PULSE_PLAYER_PID=""
    fi
    return 0
}

pulse_kill_server() {
    if [[ -n "$PULSE_PID" ]]; then
        kill_ours "$PULSE_PID"
        PULSE_PID=""
    fi
    return 0
}

pulse_stop() {
    pulse_stop_player
    pulse_kill_server
    if [[ -n "$PULSE_DIR" ]]; then
        rm -rf "$PULSE_DIR"
        PULSE_DIR=""
    fi
    return 0
}
