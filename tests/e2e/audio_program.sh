#!/usr/bin/env bash
# The whole program on a private X server, with and without sound.
#
#     audio_program.sh CASE STRANDS SIGGEN
#
# CASE audio: a private PulseAudio server plays a full-scale square wave;
#   the program opens its capture stream, animates, and Escape ends it
#   with status 0, its stream gone from the server.
# CASE lost-server: as audio, then the sound server is stopped under the
#   capturing program: it says so in one line, keeps drawing, and Escape
#   still ends it with status 0 within 2 s (closing the dead stream must
#   not hang).
# CASE no-server: no sound server can be reached; the program says so in
#   one line, animates all the same, and Escape ends it with status 0.
# Under the thread sanitizer any report fails the case.
set -uo pipefail
case_name=$1 strands=$2 siggen=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/pulse.sh"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/strands-program.XXXXXX")
xvfb_pid=""
app_pid=""
cleanup() {
    if [[ -n "$app_pid" ]]; then kill "$app_pid" 2>/dev/null; wait "$app_pid" 2>/dev/null; fi
    if [[ -n "$xvfb_pid" ]]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi
    pulse_stop
    rm -rf "$scratch"
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $case_name: $*" >&2; failures=$((failures + 1)); }
die() { fail "$*"; exit 1; }

start_x() {
    # Xvfb picks a free display itself and writes its number to fd 3;
    # -noreset, or the last of the short-lived clients (window polls,
    # PulseAudio's tools) leaving can drop the program's connection as it
    # is being set up (see common.sh).
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset \
        3>"$scratch/display" 2>"$scratch/xvfb.log" &
    xvfb_pid=$!
    local i
    for i in $(seq 100); do
        [[ -s "$scratch/display" ]] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    [[ -s "$scratch/display" ]] || { cat "$scratch/xvfb.log" >&2; die "Xvfb did not start"; }
    export DISPLAY=:$(head -n 1 "$scratch/display")
}

# The program's top-level window: the only child of the root here. Polled
# for up to a minute: a sanitizer build on a loaded machine starts slowly.
find_window() {
    local i wid
    for i in $(seq 600); do
        wid=$(xwininfo -root -children 2>/dev/null | awk '/^ +0x[0-9a-f]+ /{print $1; exit}')
        if [[ -n "$wid" ]] && xwininfo -id "$wid" 2>/dev/null | grep -q 'Map State: IsViewable'; then
            echo "$wid"
            return 0
        fi
        kill -0 "$app_pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# Moving strands change the picture: some pair of screen grabs differs.
expect_animation() {
    local i previous="" current
    for i in $(seq 20); do
        current=$(xwd -root -silent | md5sum | cut -d' ' -f1)
        if [[ -n "$previous" && "$current" != "$previous" ]]; then return 0; fi
        previous=$current
        sleep 0.3
    done
    fail "the picture did not change"
}

# Escape with the pointer over the window (no window manager: the
# keyboard focus follows the pointer), then the program must end by itself
# within SECONDS (default 10).
press_escape_and_wait() {
    local wid=$1 seconds=${2:-10} geometry x y w h
    geometry=$(xwininfo -id "$wid")
    x=$(awk '/Absolute upper-left X/{print $NF}' <<<"$geometry")
    y=$(awk '/Absolute upper-left Y/{print $NF}' <<<"$geometry")
    w=$(awk '/Width:/{print $NF}' <<<"$geometry")
    h=$(awk '/Height:/{print $NF}' <<<"$geometry")
    xdotool mousemove --sync $((x + w / 2)) $((y + h / 2))
    xdotool key Escape
    local i
    for i in $(seq $((seconds * 10))); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$app_pid" 2>/dev/null; then
        fail "still running $seconds s after Escape"
        return
    fi
    wait "$app_pid"
    local rc=$?
    app_pid=""
    [[ $rc -eq 0 ]] || fail "exit status $rc after Escape"
}

start_program() {
    mkdir -p "$scratch/run/data"
    (cd "$scratch/run" && exec env LIBGL_ALWAYS_SOFTWARE=1 "$strands") \
        >"$scratch/out" 2>"$scratch/err" &
    app_pid=$!
}

report_output() {
    sed 's/^/strands stdout: /' "$scratch/out"
    sed 's/^/strands stderr: /' "$scratch/err"
}
# What the X server was doing, for a program that found no window.
report_x() {
    kill -0 "$xvfb_pid" 2>/dev/null && echo "Xvfb $xvfb_pid on $DISPLAY: running" ||
        echo "Xvfb $xvfb_pid on $DISPLAY: ended"
    { sed 's/^/xvfb: /' "$scratch/xvfb.log" | grep -v 'server already running\|SocketCreateListener' ||
        true; } | tail -n 10
}
kit_lines() { grep -c '^ofSoundStream:' "$scratch/err"; }
expect_no_sanitizer_report() {
    ! grep -q 'WARNING: ThreadSanitizer' "$scratch/err" || fail "thread sanitizer report"
}
# The program's capture streams on our server (pacat's playback is a
# sink input, not a source output).
capture_streams() { pactl list short source-outputs 2>/dev/null | grep -c .; }

# The program capturing the square wave, its window up and animating.
start_capturing() {
    pulse_start || die "no PulseAudio server"
    pulse_play "$siggen" square
    start_program
    wid=$(find_window) || { report_output; report_x; die "no window appeared"; }
    for i in $(seq 300); do
        [[ $(capture_streams) -ge 1 ]] && break
        sleep 0.1
    done
    [[ $(capture_streams) -eq 1 ]] || fail "expected one capture stream, saw $(capture_streams)"
    expect_animation
}

start_x
case $case_name in
audio)
    start_capturing
    press_escape_and_wait "$wid"
    report_output
    [[ $(capture_streams) -eq 0 ]] || fail "the capture stream outlived the program"
    [[ $(kit_lines) -eq 0 ]] || fail "the sound stream reported an error"
    ;;
lost-server)
    start_capturing
    pulse_kill_server
    # Long enough for the stream to give up on its failed reads.
    sleep 1
    kill -0 "$app_pid" 2>/dev/null || { report_output; die "the program ended with the server"; }
    expect_animation
    press_escape_and_wait "$wid" 2
    report_output
    [[ $(kit_lines) -eq 1 ]] || fail "expected one line from the sound stream, got $(kit_lines)"
    grep -q '^ofSoundStream: stream error' "$scratch/err" || fail "no 'stream error' line"
    ;;
no-server)
    # A client environment with no server behind it; the machine has no
    # sound card of its own here.
    pulse_env "$scratch"
    start_program
    wid=$(find_window) || { report_output; report_x; die "no window appeared"; }
    expect_animation
    press_escape_and_wait "$wid"
    report_output
    [[ $(kit_lines) -eq 1 ]] || fail "expected one line from the sound stream, got $(kit_lines)"
    grep -q '^ofSoundStream: no sound: ' "$scratch/err" || fail "no 'no sound' line"
    ;;
*)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac

expect_no_sanitizer_report
[[ $failures -eq 0 ]] && echo "PASS: $case_name"
exit $((failures > 0))
