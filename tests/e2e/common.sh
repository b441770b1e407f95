# Sourced by the end-to-end scripts: a private X server on a free display,
# one program under test, failure reports, and clean-up of exactly what was
# started here.
set -euo pipefail

E2E_TMP=$(mktemp -d)
XVFB_PID=""
APP_PID=""

# Ends PID if it is still a child of this shell: one that ended on its own
# leaves its number free for reuse, and PIDs here wrap within minutes.
kill_ours() {
    [[ "$(ps -o ppid= -p "$1" 2>/dev/null | tr -d ' ')" == "$$" ]] || return 0
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

e2e_cleanup() {
    [[ -z "$APP_PID" ]] || kill_ours "$APP_PID"
    [[ -z "$XVFB_PID" ]] || kill_ours "$XVFB_PID"
    rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [[ -n "${DISPLAY:-}" ]]; then
        echo "--- windows on $DISPLAY" >&2
        xwininfo -root -children 2>&1 | tail -n 5 >&2 || true
    fi
    if [[ -n "$APP_PID" ]]; then
        running && echo "--- the program is running" >&2 || echo "--- the program has ended" >&2
    fi
    if [[ -n "$XVFB_PID" ]]; then
        kill -0 "$XVFB_PID" 2>/dev/null && echo "--- Xvfb is running" >&2 || echo "--- Xvfb has ended" >&2
    fi
    if [[ -s "$E2E_TMP/xvfb.log" ]]; then
        echo "--- Xvfb" >&2
        # Less the lines of its search for a free display.
        { grep -v 'server already running\|SocketCreateListener' "$E2E_TMP/xvfb.log" || true; } |
            tail -n 10 >&2
    fi
    if [[ -f "$E2E_TMP/out" ]]; then
        echo "--- program stdout" >&2
        tail -n 20 "$E2E_TMP/out" >&2
    fi
    if [[ -f "$E2E_TMP/err" ]]; then
        echo "--- program stderr" >&2
        tail -n 20 "$E2E_TMP/err" >&2
    fi
    exit 1
}

# A failed check after which the test goes on, so that one run shows all
# that is wrong; end_checks then fails the test if there was any.
LATE_FAILURES=0
fail_later() {
    echo "FAIL: $*" >&2
    LATE_FAILURES=$((LATE_FAILURES + 1))
}
end_checks() {
    ((LATE_FAILURES == 0)) || fail "$LATE_FAILURES of the checks above failed"
}

# Polls a command until it succeeds; fails the test after SECONDS.
wait_for() {
    local seconds=$1 what=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        ((SECONDS < deadline)) || fail "timed out after ${seconds}s waiting for $what"
        sleep 0.2
    done
}

# Xvfb picks a free display itself (-displayfd) and writes its number once
# it accepts clients, so concurrent servers never collide. -noreset: by
# default an X server resets when its last client leaves and drops any
# connection still being set up; here short-lived clients come and go all
# the time (xwininfo polls, and PulseAudio's tools, which read the sound
# server's address from the display), and the program's own connection at
# start-up could be the one dropped: it then fails to open the display.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset \
        3>"$E2E_TMP/display" >"$E2E_TMP/xvfb.log" 2>&1 &
    XVFB_PID=$!
    wait_for 30 "Xvfb to start" grep -q '[0-9]' "$E2E_TMP/display"
    export DISPLAY=":$(head -n 1 "$E2E_TMP/display")"
    # Mesa's software renderer: no GPU here, and the same pixels everywhere.
    export LIBGL_ALWAYS_SOFTWARE=1
    # The tests run several programs at once; llvmpipe's default of one
    # rasterizer thread per core each would crowd them all out.
    export LP_NUM_THREADS=${LP_NUM_THREADS:-2}
    # No sound server: the audio library must fail at once rather than
    # start a daemon of its own.
    export PULSE_SERVER="unix:$E2E_TMP/no-sound-server"
    printf 'autospawn = no\n' >"$E2E_TMP/pulse-client.conf"
    export PULSE_CLIENTCONFIG="$E2E_TMP/pulse-client.conf"
    export JACK_NO_START_SERVER=1
}

# Starts the program in WORKDIR with any further arguments, under a hard
# time limit of PROGRAM_LIMIT seconds (default 120), output to
# $E2E_TMP/out and $E2E_TMP/err.
start_program() {
    local program=$1 workdir=$2 limit=${PROGRAM_LIMIT:-120}
    shift 2
    (cd "$workdir" && exec timeout "$limit" "$program" "$@" >"$E2E_TMP/out" 2>"$E2E_TMP/err") &
    APP_PID=$!
}

# An ended child stays a zombie until it is waited for, and kill -0 still
# reaches a zombie: read its state instead.
running() {
    local state
    state=$(awk '{ print $3 }' "/proc/$APP_PID/stat" 2>/dev/null) || return 1
    [[ -n "$state" && "$state" != Z ]]
}
ended() { ! running; }
# The program itself, the child of the timeout wrapper.
program_pid() { cat "/proc/$APP_PID/task/$APP_PID/children" 2>/dev/null | awk '{ print $1 }'; }

# The first top-level window: ours is the only client of this server.
window_id() {
    xwininfo -root -children 2>/dev/null | awk '/^ +0x/ { print $1; exit }'
}
have_window() { [[ -n "$(window_id)" ]]; }
# The window is mapped and on screen, so input can reach it.
have_shown_window() {
    local win
    win=$(window_id)
    [[ -n "$win" ]] && xwininfo -id "$win" 2>/dev/null | grep -q 'Map State: IsViewable'
}
# Window WIN covers the whole 1920x1080 screen from its corner.
fills_screen() {
    local geometry
    geometry=$(xwininfo -id "$1" 2>/dev/null) || return 1
    grep -q 'Width: 1920' <<<"$geometry" && grep -q 'Height: 1080' <<<"$geometry" &&
        grep -q 'Absolute upper-left X:  0' <<<"$geometry" &&
        grep -q 'Absolute upper-left Y:  0' <<<"$geometry"
}
# Moves the pointer to the middle of window WIN. No window manager: key
# events go to the window under the pointer.
pointer_to_window() {
    local geometry x y w h
    geometry=$(xwininfo -id "$1" 2>/dev/null) || return 1
    x=$(awk '/Absolute upper-left X/ { print $NF }' <<<"$geometry")
    y=$(awk '/Absolute upper-left Y/ { print $NF }' <<<"$geometry")
    w=$(awk '/Width:/ { print $NF }' <<<"$geometry")
    h=$(awk '/Height:/ { print $NF }' <<<"$geometry")
    xdotool mousemove --sync $((x + w / 2)) $((y + h / 2))
}

# Waits for the program to end; its exit status lands in EXIT_STATUS.
EXIT_STATUS=""
wait_exit() {
    wait_for "$1" "the program to end" ended
    EXIT_STATUS=0
    wait "$APP_PID" || EXIT_STATUS=$?
    APP_PID=""
}

screenshot() { import -window root "$1"; }
