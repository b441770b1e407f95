#!/usr/bin/env bash
# The real program under a private 1920x1080 X server, driven with xdotool.
#   strands.sh CASE STRANDS PNG_PROBE X_CLOSE [SWAP_GARBAGE]
# Cases: fullscreen, save, save_flipping_driver, shift_s, no_data,
# data_file, mouse, escape, wm_close, destroy. save_flipping_driver preloads
# SWAP_GARBAGE (libswap_garbage.so) into the program: a driver whose swaps
# leave the back buffer undefined.
source "$(dirname "$0")/common.sh"
case_name=$1 strands=$2 png_probe=$3 x_close=$4 swap_garbage=${5:-}

start_xvfb
work="$E2E_TMP/work"
mkdir -p "$work/data"
case "$case_name" in
no_data) rmdir "$work/data" ;;
# A plain file where the folder should be: no write can succeed, not even
# as root.
data_file) rmdir "$work/data" && echo "not a folder" >"$work/data" ;;
esac

if [[ "$case_name" == save_flipping_driver ]]; then
    [[ -f "$swap_garbage" ]] || fail "no swap_garbage library: '$swap_garbage'"
    swap_log="$E2E_TMP/swaps"
    start_program env "$work" SWAP_GARBAGE_LOG="$swap_log" LD_PRELOAD="$swap_garbage" "$strands"
else
    start_program "$strands" "$work"
fi
wait_for 30 "the window" have_window
win=$(window_id)
# No window manager: key events go to the window under the pointer.
xdotool mousemove 960 540
wait_for 30 "the window to fill the screen" fills_screen "$win"
# Some frames after the switch, so the picture is at its full size.
sleep 1

saved_frames() { find "$work/data" -name 'frame*.png' 2>/dev/null | sort; }
saved_count() { saved_frames | grep -c . || true; }
has_saved() { [[ "$(saved_count)" -ge "$1" ]]; }
# A frame file is complete once FreeImage can read it.
readable() { "$png_probe" size "$1" >/dev/null 2>&1; }

bright() { "$png_probe" bright "$@"; }
field() { awk -v n="$2" '{ print $n }' <<<"$1"; }

# True once at least PERCENT of the bright pixels on screen lie within RADIUS
# of (X, Y); the last figures are left in $held. Polled rather than timed:
# how many frames a second this machine draws varies.
gathered_at() {
    screenshot "$E2E_TMP/held.png"
    held=$(bright "$E2E_TMP/held.png" "$1" "$2" "$3")
    (($(field "$held" 1) > 20000 && $(field "$held" 4) >= $4))
}

# Magenta is no colour the program draws: see swap_garbage.cpp.
magenta() { "$png_probe" count "$1" 255 0 255; }

# Gathers the loops at the top-right, far from where they start, then saves
# and checks the file against the screen: a flipped or mirrored file would
# have them in another corner. The checks of the file's pixels all run, so
# that one run shows each way the file is wrong.
save_and_check() {
    xdotool mousemove 1600 250 mousedown 1
    wait_for 40 "the loops to gather at the pointer" gathered_at 1600 250 500 90
    # Freeze the program so the screen holds still for the screenshot; the
    # key waits in its queue and is handled within a frame of waking it.
    # Held at the pointer the loops still swing about it, now and then far
    # enough to put a third of them outside the circle: they must be
    # gathered on the frozen screen itself, not only at the last look.
    pid=$(program_pid)
    [[ -n "$pid" ]] || fail "no program process"
    frozen_gathered() {
        kill -STOP "$pid"
        sleep 0.5
        gathered_at 1600 250 500 80 && return 0
        kill -CONT "$pid"
        sleep 0.2
        return 1
    }
    wait_for 60 "the loops to be gathered on a frozen screen" frozen_gathered
    shot="$E2E_TMP/shot.png"
    cp "$E2E_TMP/held.png" "$shot"
    xdotool key s
    kill -CONT "$pid"
    wait_for 20 "a saved frame" has_saved 1
    frame=$(saved_frames | head -n 1)
    wait_for 20 "the frame to be complete" readable "$frame"
    xdotool mouseup 1
    [[ "$(basename "$frame")" =~ ^frame[0-9]{5,}\.png$ ]] || fail "name $(basename "$frame")"
    [[ "$(saved_count)" == 1 ]] || fail "expected one file: $(saved_frames)"
    size=$("$png_probe" size "$frame")
    [[ "$size" == "1920 1080 24 rgb" ]] || fail "saved frame is $size, not 1920x1080 24-bit RGB"

    # A frame the program drew, not what the back buffer held between
    # frames, and nothing of that shown on screen either.
    saved_magenta=$(magenta "$frame")
    screen_magenta=$(magenta "$shot")
    echo "magenta pixels: saved $saved_magenta, screen $screen_magenta"
    ((saved_magenta == 0)) || fail_later "saved frame holds $saved_magenta magenta pixels"
    ((screen_magenta == 0)) || fail_later "the screen shows $screen_magenta magenta pixels"

    saved=$(bright "$frame" 1600 250 500)
    live=$(bright "$shot" 1600 250 500)
    echo "saved: $saved; screen: $live (count, mean x, mean y, % within 500 px of 1600,250)"
    (($(field "$saved" 1) > 20000)) || fail_later "saved frame nearly empty: $saved"
    # Upright and not mirrored: the loops, hanging just below the pointer,
    # are in the top-right quarter of the file as on the screen; a flip or a
    # mirror would move them to another quarter.
    (($(field "$saved" 2) > 960 && $(field "$saved" 3) < 540)) ||
        fail_later "saved frame's picture is not at the top-right: $saved"
    (($(field "$saved" 4) >= 60)) || fail_later "saved frame's loops are not at the pointer: $saved"
    # The file shows the screen as it was, give or take the frame drawn on
    # waking: mostly the same pixels are lit (a flip or mirror lights few).
    overlap=$("$png_probe" overlap "$frame" "$shot")
    echo "lit in both / lit in either: $overlap%"
    ((overlap >= 50)) || fail_later "saved frame differs from the screen: $overlap% overlap"
    black=$("$png_probe" box "$frame" 0 0 1920 1080)
    (($(field "$black" 2) > 1920 * 1080 / 4)) || fail_later "saved frame's background not black: $black"
}

case "$case_name" in
fullscreen)
    shot="$E2E_TMP/shot.png"
    # The loops start small and open up over the first frames.
    drawn() {
        screenshot "$shot"
        (($(field "$(bright "$shot")" 1) > 20000))
    }
    wait_for 40 "the loops to be drawn" drawn
    # Only the first frame clears to grey; the rest of the screen is black.
    screen=$("$png_probe" box "$shot" 0 0 1920 1080)
    echo "whole screen: bright, black, area: $screen"
    (($(field "$screen" 2) > 1920 * 1080 / 4)) || fail "background not black: $screen"
    # The loops hang from a row at x 252..772, y 384, laid out for the
    # 1024x768 window before the switch and not re-centred on the screen.
    row=$("$png_probe" box "$shot" 252 300 772 470)
    echo "row x 252..772, y 300..470: bright, black, area: $row"
    (($(field "$row" 1) * 10 > $(field "$row" 3))) || fail "little drawn around the row: $row"
    running || fail "the program ended"
    ;;

save) save_and_check ;;

save_flipping_driver)
    save_and_check
    # The wrapper was in play: every frame was followed by the fill, so the
    # back buffer held magenta whenever the key could be handled.
    read -r swaps filled <"$swap_log" || fail "no swap log"
    echo "swaps: $swaps, back buffer filled after $filled of them"
    ((swaps > 0 && filled == swaps)) || fail_later "the back buffer was not filled after every swap: $filled of $swaps"
    ;;

shift_s)
    # Upper-case S is another key; a later s proves the S was handled.
    xdotool key S
    xdotool key s
    wait_for 20 "a saved frame" has_saved 1
    sleep 1
    [[ "$(saved_count)" == 1 ]] || fail "S saved a frame: $(saved_frames)"
    ;;

no_data | data_file)
    xdotool key s
    has_error() { grep -q '^OF_ERROR: ' "$E2E_TMP/out"; }
    wait_for 20 "an error line" has_error
    sleep 1
    errors=$(grep -c '^OF_ERROR: ' "$E2E_TMP/out" || true)
    [[ "$errors" == 1 ]] || fail "expected one error line, got $errors"
    grep -q '^OF_ERROR: .*data/frame[0-9]\{5,\}\.png' "$E2E_TMP/out" || fail "the line names no file"
    if [[ "$case_name" == no_data ]]; then
        [[ ! -e "$work/data" ]] || fail "the data folder was created"
    else
        [[ "$(cat "$work/data")" == "not a folder" ]] || fail "the file in the way was changed"
    fi
    running || fail "the program ended after a failed save"
    # Still drawing: the picture keeps changing.
    screenshot "$E2E_TMP/a.png"
    sleep 0.5
    screenshot "$E2E_TMP/b.png"
    ! cmp -s "$E2E_TMP/a.png" "$E2E_TMP/b.png" || fail "the picture stopped"
    # Nothing of the failure lingers: once the folder is there, a save works.
    rm -f "$work/data"
    mkdir "$work/data"
    xdotool key s
    wait_for 20 "a saved frame" has_saved 1
    frame=$(saved_frames | head -n 1)
    wait_for 20 "the frame to be complete" readable "$frame"
    [[ "$("$png_probe" size "$frame")" == "1920 1080 24 rgb" ]] || fail "saved frame is not 1920x1080 RGB"
    errors=$(grep -c '^OF_ERROR: ' "$E2E_TMP/out" || true)
    [[ "$errors" == 1 ]] || fail "the good save printed an error: $errors lines"
    ;;

mouse)
    target="1400 800"
    xdotool mousemove 1400 800
    sleep 0.5
    screenshot "$E2E_TMP/before.png"
    # shellcheck disable=SC2086
    before=$(bright "$E2E_TMP/before.png" $target 600)
    echo "before: $before"
    (($(field "$before" 4) < 70)) || fail "loops already at the pointer: $before"
    xdotool mousedown 1
    # shellcheck disable=SC2086
    wait_for 40 "the loops to gather at the pointer" gathered_at $target 600 80
    echo "held: $held"
    xdotool mouseup 1
    ;;

escape)
    xdotool key Escape
    wait_exit 20
    [[ "$EXIT_STATUS" == 0 ]] || fail "exit status $EXIT_STATUS after Escape"
    ;;

wm_close)
    # What a window manager sends when the user closes the window.
    "$x_close" "$win"
    wait_exit 20
    [[ "$EXIT_STATUS" == 0 ]] || fail "exit status $EXIT_STATUS after the window was closed"
    ;;

destroy)
    # The window is destroyed under the program: it ends as if closed.
    xdotool windowclose "$win"
    wait_exit 20
    [[ "$EXIT_STATUS" == 0 ]] || fail "exit status $EXIT_STATUS after the window was destroyed"
    ;;

*)
    fail "unknown case $case_name"
    ;;
esac
end_checks
echo "strands $case_name: ok"
