#!/usr/bin/env bash
# The kit's stop order with audio arriving, for each way the program can be
# ended (see kit_stop.cpp for what the probe prints):
#   kit_stop.sh CASE KIT_STOP SIGGEN X_CLOSE
# Cases:
#   escape        the Escape key
#   wm_close      a window manager's close request (WM_DELETE_WINDOW)
#   destroy       the window destroyed by another client
#   lost_display  the X server gone; the one way out with status 1
# Every case: the exit slot runs, the stream is closed, then the app is
# deleted, and no buffer arrives after the close.
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/pulse.sh"
case_name=$1 probe=$2 siggen=$3 x_close=$4
trap 'e2e_cleanup; pulse_stop' EXIT

start_xvfb
pulse_start || fail "no PulseAudio server"
pulse_play "$siggen" square
start_program "$probe" "$E2E_TMP"
announced() { grep -qs '^stop: first frame$' "$E2E_TMP/out"; }
wait_for 60 "a frame with audio arriving" announced
win=$(window_id)
[[ -n "$win" ]] || fail "no window"
# No window manager: key events go to the window under the pointer.
xdotool mousemove 100 100

want_status=0
case "$case_name" in
escape) xdotool key Escape ;;
wm_close) "$x_close" "$win" ;;
destroy) xdotool windowclose "$win" ;;
lost_display)
    want_status=1
    kill "$XVFB_PID"
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
    unset DISPLAY
    ;;
*) fail "unknown case $case_name" ;;
esac
wait_exit 20

sed 's/^/probe stdout: /' "$E2E_TMP/out"
[[ "$EXIT_STATUS" == "$want_status" ]] || fail "exit status $EXIT_STATUS, expected $want_status"
order=$(grep -oE '^stop: (exit|stream closed|deleted)' "$E2E_TMP/out" | tr '\n' ',')
[[ "$order" == "stop: exit,stop: stream closed,stop: deleted," ]] || fail "stop order: $order"
grep -qE '^stop: exit after [1-9][0-9]* buffers$' "$E2E_TMP/out" || fail "no audio before the stop"
grep -q '^stop: deleted, 0 late$' "$E2E_TMP/out" || fail "buffers arrived after the close"
! grep -q 'ThreadSanitizer' "$E2E_TMP/err" || fail "thread sanitizer report"
echo "kit_stop $case_name: ok"
