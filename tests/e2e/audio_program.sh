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
#   still ends it with status 0 (closing the dead stream must not hang).
# CASE no-server: no sound server can be reached; the program says so in
#   one line, animates all the same, and Escape ends it with status 0.
# Under the thread sanitizer any report fails the case.
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/pulse.sh"
case_name=$1 strands=$2 siggen=$3
trap 'e2e_cleanup; pulse_stop' EXIT
# A thread-sanitizer build on a loaded machine starts slowly; the waits
# below allow for it, and this stays under the test's own limit.
PROGRAM_LIMIT=240

# The program's whole output, kept in the log whatever the verdict (a
# sanitizer report is longer than the tail a failure shows).
report_output() {
    sed 's/^/strands stdout: /' "$E2E_TMP/out"
    sed 's/^/strands stderr: /' "$E2E_TMP/err"
}

start_strands() {
    mkdir -p "$E2E_TMP/run/data"
    start_program "$strands" "$E2E_TMP/run"
}

shown() {
    running || { report_output; fail "the program ended before its window was shown"; }
    have_shown_window
}
# Waits up to a minute for the window to be shown and leaves it in $wid.
wait_for_window() {
    wait_for 60 "the window to be shown" shown
    wid=$(window_id)
}

# Moving strands change the picture: some pair of screen grabs differs.
# Polled for up to a minute: frames under the thread sanitizer on a loaded
# machine are slow, not missing.
expect_animation() {
    local previous="" current deadline=$((SECONDS + 60))
    while ((SECONDS < deadline)); do
        current=$(xwd -root -silent | md5sum | cut -d' ' -f1) || fail "no screen grab"
        if [[ -n "$previous" && "$current" != "$previous" ]]; then return 0; fi
        previous=$current
        sleep 0.3
    done
    fail_later "the picture did not change in 60 s"
}

# Escape with the pointer over the window; the program must then end by
# itself with status 0. A hang never ends: the 20 s allowed are for a
# loaded machine under the thread sanitizer, not a limit on the stop.
press_escape_and_wait() {
    pointer_to_window "$wid" || true
    xdotool key Escape
    wait_exit 20
    [[ "$EXIT_STATUS" == 0 ]] || fail_later "exit status $EXIT_STATUS after Escape"
}

kit_lines() { grep -c '^ofSoundStream:' "$E2E_TMP/err" || true; }
expect_no_sanitizer_report() {
    ! grep -q 'WARNING: ThreadSanitizer' "$E2E_TMP/err" || fail_later "thread sanitizer report"
}

# The program capturing the square wave, its window up and animating.
start_capturing() {
    pulse_start || fail "no PulseAudio server"
    pulse_play "$siggen" square
    start_strands
    wait_for_window
    wait_for 60 "the capture stream" pulse_capturing
    [[ $(pulse_capture_streams) -eq 1 ]] || fail_later "expected one capture stream, saw $(pulse_capture_streams)"
    expect_animation
}

start_xvfb
case $case_name in
audio)
    start_capturing
    press_escape_and_wait
    report_output
    [[ $(pulse_capture_streams) -eq 0 ]] || fail_later "the capture stream outlived the program"
    [[ $(kit_lines) -eq 0 ]] || fail_later "the sound stream reported an error"
    ;;
lost-server)
    start_capturing
    pulse_kill_server
    # Long enough for the stream to give up on its failed reads.
    sleep 1
    running || { report_output; fail "the program ended with the server"; }
    expect_animation
    press_escape_and_wait
    report_output
    [[ $(kit_lines) -eq 1 ]] || fail_later "expected one line from the sound stream, got $(kit_lines)"
    grep -q '^ofSoundStream: stream error' "$E2E_TMP/err" || fail_later "no 'stream error' line"
    ;;
no-server)
    # A client environment with no server behind it; the machine has no
    # sound card of its own here.
    pulse_env "$E2E_TMP/no-server"
    start_strands
    wait_for_window
    expect_animation
    press_escape_and_wait
    report_output
    [[ $(kit_lines) -eq 1 ]] || fail_later "expected one line from the sound stream, got $(kit_lines)"
    grep -q '^ofSoundStream: no sound: ' "$E2E_TMP/err" || fail_later "no 'no sound' line"
    ;;
*)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac

expect_no_sanitizer_report
end_checks
echo "audio_program $case_name: ok"
