#!/usr/bin/env bash
# The real testApp on the real sound stream, fed through a private
# PulseAudio server (see audio_probe.cpp for what the probe reports).
#
#     audio_capture.sh CASE AUDIO_PROBE SIGGEN
#
# CASE: sine | square | silence | lost-server | no-server
set -uo pipefail
case_name=$1 probe=$2 siggen=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/pulse.sh"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/strands-capture.XXXXXX")
probe_pid=""
cleanup() {
    if [[ -n "$probe_pid" ]]; then kill "$probe_pid" 2>/dev/null; wait "$probe_pid" 2>/dev/null; fi
    pulse_stop
    rm -rf "$scratch"
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Reads key=value pairs of the probe's report into report[key].
declare -A report
read_report() {
    local line pair
    line=$(grep '^calls=' "$scratch/out" | tail -n 1)
    [[ -n "$line" ]] || { fail "the probe printed no report"; return 1; }
    echo "report: $line"
    for pair in $line; do report[${pair%%=*}]=${pair#*=}; done
}
expect() {  # expect KEY OP VALUE
    local actual=${report[$1]:-}
    [[ -n "$actual" ]] && (( actual $2 $3 )) || fail "$case_name: $1 = '$actual', expected $2 $3"
}
# What holds for every stream that was open: nothing after close, only
# whole published values, buffers of the opened shape.
expect_clean_stream() {
    expect late_calls == 0
    expect foreign_reads == 0
    expect bad_shape == 0
    expect close_ms '<' 2000
}
kit_lines() { grep -c '^ofSoundStream:' "$scratch/err"; }

run_probe() {  # run_probe SECONDS; the probe must end by itself
    timeout 30 "$probe" "$1" >"$scratch/out" 2>"$scratch/err"
    local rc=$?
    [[ $rc -eq 0 ]] || fail "$case_name: the probe exited with $rc"
    sed 's/^/probe stderr: /' "$scratch/err"
    read_report
}

capture_case() {  # capture_case GENERATOR...; then checks run on report
    pulse_start || exit 1
    pulse_play "$siggen" "$@"
    run_probe 3
    expect calls '>=' 200  # about 170 a second
    expect first == 0      # a new capture stream starts with zeros
    expect_clean_stream
    [[ $(kit_lines) -eq 0 ]] || fail "$case_name: the kit reported an error"
}

case $case_name in
sine)
    # 0.5 sin has a mean magnitude of 1/pi: 512 samples sum to about 163.
    capture_case sine 0.5 997
    expect median_last '>=' 160
    expect median_last '<=' 166
    expect max '<=' 167
    ;;
square)
    # Every sample is exactly +1 or -1.
    capture_case square
    expect median_last == 512
    expect max == 512
    ;;
silence)
    capture_case silence
    expect max == 0
    expect distinct == 1
    ;;
lost-server)
    pulse_start || exit 1
    pulse_play "$siggen" square
    timeout 30 "$probe" 4 >"$scratch/out" 2>"$scratch/err" &
    probe_pid=$!
    # Some audio first, however slowly the probe starts (a sanitizer build
    # on a loaded machine takes seconds).
    for i in $(seq 100); do
        [[ -n "$(pactl list short source-outputs 2>/dev/null)" ]] && break
        sleep 0.1
    done
    sleep 1
    # A crash, not a shutdown: the socket just goes away.
    kill -KILL "$PULSE_PID"
    wait "$PULSE_PID" 2>/dev/null
    PULSE_PID=""
    wait "$probe_pid"
    rc=$?
    probe_pid=""
    [[ $rc -eq 0 ]] || fail "lost-server: the probe exited with $rc"
    sed 's/^/probe stderr: /' "$scratch/err"
    read_report
    expect max == 512          # audio arrived before the loss
    expect median_last == 0    # afterwards the zeroed buffers read as silence
    expect_clean_stream
    [[ $(kit_lines) -eq 1 ]] || fail "lost-server: expected one kit error line, got $(kit_lines)"
    ;;
no-server)
    # The client environment points at a folder with no server in it, and
    # this machine has no sound card: nothing can be opened.
    pulse_env "$scratch"
    run_probe 1
    expect calls == 0
    expect first == -1
    expect max == 0
    expect close_ms '<' 2000
    [[ $(kit_lines) -eq 1 ]] || fail "no-server: expected one kit error line, got $(kit_lines)"
    grep -q '^ofSoundStream: no sound: ' "$scratch/err" || fail "no-server: no 'no sound' line"
    ;;
*)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac

# Under the thread sanitizer a report fails the case (the exit status
# shows it too, with halt_on_error).
! grep -q 'WARNING: ThreadSanitizer' "$scratch/err" || fail "$case_name: thread sanitizer report"
[[ $failures -eq 0 ]] && echo "PASS: $case_name"
exit $((failures > 0))
