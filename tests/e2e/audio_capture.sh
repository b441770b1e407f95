#!/usr/bin/env bash
# The real testApp on the real sound stream, fed through a private
# PulseAudio server (see audio_probe.cpp for what the probe reports).
#
#     audio_capture.sh CASE AUDIO_PROBE SIGGEN
#
# CASE: sine | square | silence | lost-server | no-server
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/pulse.sh"
case_name=$1 probe=$2 siggen=$3
trap 'e2e_cleanup; pulse_stop' EXIT

# Reads key=value pairs of the probe's report into report[key].
declare -A report
read_report() {
    local line pair
    line=$(grep '^calls=' "$E2E_TMP/out" | tail -n 1) || true
    [[ -n "$line" ]] || fail "the probe printed no report"
    echo "report: $line"
    for pair in $line; do report[${pair%%=*}]=${pair#*=}; done
}
expect() {  # expect KEY OP VALUE
    local actual=${report[$1]:-}
    [[ -n "$actual" ]] && (( actual $2 $3 )) || fail_later "$case_name: $1 = '$actual', expected $2 $3"
}
# Closing must not hang. A hang never ends: the bound leaves room for a
# loaded machine under the thread sanitizer, and is no limit on the close.
close_limit_ms=20000
# What holds for every stream that was open: nothing after close, only
# whole published values, buffers of the opened shape.
expect_clean_stream() {
    expect late_calls == 0
    expect foreign_reads == 0
    expect bad_shape == 0
    expect close_ms '<' "$close_limit_ms"
}
kit_lines() { grep -c '^ofSoundStream:' "$E2E_TMP/err" || true; }

# The probe for SECONDS, under a limit of 60 s; it must end by itself.
start_probe() { PROGRAM_LIMIT=60 start_program "$probe" "$E2E_TMP" "$1"; }
# Its end, status and report.
end_probe() {
    wait_exit 70
    [[ "$EXIT_STATUS" == 0 ]] || fail_later "$case_name: the probe exited with $EXIT_STATUS"
    sed 's/^/probe stderr: /' "$E2E_TMP/err"
    read_report
}

capture_case() {  # capture_case GENERATOR...; then checks run on report
    pulse_start || fail "no PulseAudio server"
    pulse_play "$siggen" "$@"
    start_probe 3
    end_probe
    expect calls '>=' 200  # about 170 a second
    expect first == 0      # a new capture stream starts with zeros
    expect_clean_stream
    [[ $(kit_lines) -eq 0 ]] || fail_later "$case_name: the kit reported an error"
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
    pulse_start || fail "no PulseAudio server"
    pulse_play "$siggen" square
    start_probe 4
    # Some audio first, however slowly the probe starts (a sanitizer build
    # on a loaded machine takes seconds).
    wait_for 60 "the probe's capture stream" pulse_capturing
    sleep 1
    # A crash, not a shutdown: the socket just goes away.
    kill -KILL "$PULSE_PID"
    wait "$PULSE_PID" 2>/dev/null || true
    PULSE_PID=""
    end_probe
    expect max == 512          # audio arrived before the loss
    expect median_last == 0    # afterwards the zeroed buffers read as silence
    expect_clean_stream
    [[ $(kit_lines) -eq 1 ]] || fail_later "lost-server: expected one kit error line, got $(kit_lines)"
    ;;
no-server)
    # The client environment points at a folder with no server in it, and
    # this machine has no sound card: nothing can be opened.
    pulse_env "$E2E_TMP/no-server"
    start_probe 1
    end_probe
    expect calls == 0
    expect first == -1
    expect max == 0
    expect close_ms '<' "$close_limit_ms"
    [[ $(kit_lines) -eq 1 ]] || fail_later "no-server: expected one kit error line, got $(kit_lines)"
    grep -q '^ofSoundStream: no sound: ' "$E2E_TMP/err" || fail_later "no-server: no 'no sound' line"
    ;;
*)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac

# Under the thread sanitizer a report fails the case (the exit status
# shows it too, with halt_on_error).
! grep -q 'WARNING: ThreadSanitizer' "$E2E_TMP/err" || fail_later "$case_name: thread sanitizer report"
end_checks
echo "audio_capture $case_name: ok"
