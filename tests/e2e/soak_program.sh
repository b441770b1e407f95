#!/usr/bin/env bash
# The real program for MINUTES (default 10) under a private 1920x1080 X
# server, capturing a full-scale square wave from a private PulseAudio
# server; a mouse button is held for a second every few seconds and `s`
# saves a frame every 15 seconds.
#
#     bash tests/e2e/soak_program.sh [MINUTES [STRANDS SIGGEN PNG_PROBE HEAP_WATCH]]
#
# The programs default to those of build/ (bash scripts/test.sh builds
# them). The leak check: heap_watch, preloaded into the program, writes the
# least bytes it held from malloc in each second, which is what it keeps
# between frames. The least over the stretch after start-up and over the
# last stretch of the run must not differ by LEAK_LIMIT_KB (16) or more: in
# the two minutes the test command runs, 64 bytes lost a frame or 16 kB
# lost a save go past that many times over. The run also fails unless the
# program prints nothing on standard output (a save that works prints
# nothing), every save leaves a valid 1920x1080 PNG, the capture stream
# lasts the whole run and Escape ends it with status 0. It prints what it
# saw, resident memory too (not judged: it follows what the allocator and
# the GL driver keep from the system).
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
minutes=${1:-10}
strands=${2:-$root/build/app/strands}
siggen=${3:-$root/build/tests/siggen}
png_probe=${4:-$root/build/tests/png_probe}
heap_watch=${5:-$root/build/tests/libheap_watch.so}
source "$here/common.sh"
source "$here/pulse.sh"
trap 'e2e_cleanup; pulse_stop' EXIT

[[ "$minutes" =~ ^[1-9][0-9]*$ ]] || {
    echo "usage: soak_program.sh [MINUTES [STRANDS SIGGEN PNG_PROBE HEAP_WATCH]]" >&2
    exit 2
}
for program in "$strands" "$siggen" "$png_probe" "$heap_watch"; do
    [[ -e "$program" ]] || { echo "soak_program.sh: $program is not built" >&2; exit 2; }
done
total=$((minutes * 60))
leak_limit_kb=${LEAK_LIMIT_KB:-16}
# In the program's milliseconds: the first stretch starts once the window,
# the GL driver, the sound stream and the first save (which starts the
# image library) have set themselves up.
settled_ms=30000
stretch_ms=15000

start_xvfb
pulse_start || fail "no PulseAudio server"
pulse_play "$siggen" square
work="$E2E_TMP/work"
mkdir -p "$work/data"
heap_log="$E2E_TMP/heap"
PROGRAM_LIMIT=$((total + 120)) start_program env "$work" \
    HEAP_WATCH_LOG="$heap_log" LD_PRELOAD="$heap_watch" "$strands"
wait_for 30 "the window" have_window
pid=$(program_pid)
[[ -n "$pid" ]] || fail "no program process"
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null; }
wait_for 30 "the capture stream" pulse_capturing
rss_start=$(rss_kb)

heap_kb() { tail -n 1 "$heap_log" 2>/dev/null | awk '{ print int($3 / 1024) }'; }
saves=0
next_save=10
next_press=3
next_minute=60
release_at=-1
started=$SECONDS
echo "soak: $minutes min"
while :; do
    t=$((SECONDS - started))
    ((t < total)) || break
    running || fail "the program ended after $t s"
    if ((t >= next_minute)); then
        echo "soak: minute $((t / 60)): heap in use $(heap_kb) kB, resident $(rss_kb) kB, $saves saves"
        next_minute=$((next_minute + 60))
    fi
    if ((t >= next_save)); then
        xdotool key s
        saves=$((saves + 1))
        next_save=$((next_save + 15))
    fi
    if ((release_at >= 0 && t >= release_at)); then
        xdotool mouseup 1
        release_at=-1
    elif ((release_at < 0 && t >= next_press)); then
        xdotool mousemove $((RANDOM % 1920)) $((RANDOM % 1080)) mousedown 1
        release_at=$((t + 1))
        next_press=$((t + 4))
    fi
    sleep 0.5
done
((release_at < 0)) || xdotool mouseup 1
streams_at_end=$(pulse_capture_streams)
rss_end=$(rss_kb)
# The heap readings of the run, before the last save.
cp "$heap_log" "$E2E_TMP/heap.run"

# A last save gives the number of frames drawn (the file's number).
saved_count() { find "$work/data" -name 'frame*.png' | grep -c . || true; }
xdotool key s
saves=$((saves + 1))
has_all_saves() { [[ "$(saved_count)" -ge "$saves" ]]; }
wait_for 30 "the last save" has_all_saves
sleep 1
xdotool key Escape
wait_exit 20

valid=0
last_frame=0
for file in "$work/data"/frame*.png; do
    [[ -e "$file" ]] || continue
    if [[ "$(head -c 8 "$file" | od -An -tx1 | tr -d ' \n')" == 89504e470d0a1a0a ]] &&
        [[ "$("$png_probe" size "$file" 2>/dev/null)" == "1920 1080 24 rgb" ]]; then
        valid=$((valid + 1))
    else
        echo "not a valid 1920x1080 PNG: $(basename "$file")" >&2
    fi
    number=$(basename "$file" .png)
    number=$((10#${number#frame}))
    ((number > last_frame)) && last_frame=$number
done

# The heap log's columns: milliseconds of program time, frames, the least
# bytes in use in that second. The least of them over [FROM, TO) ms, or
# nothing.
heap_floor() {
    awk -v from="$1" -v to="$2" '$1 >= from && $1 < to && (least == "" || $3 < least) { least = $3 }
        END { print least }' "$E2E_TMP/heap.run"
}
run_ms=$(tail -n 1 "$E2E_TMP/heap.run" | awk '{ print $1 }')
last_from=$((run_ms - stretch_ms))
first=$(heap_floor "$settled_ms" $((settled_ms + stretch_ms)))
last=$(heap_floor "$last_from" $((run_ms + 1)))
frames_between=$(awk -v from="$settled_ms" -v to="$last_from" \
    '$1 < from { a = $2 } $1 < to { b = $2 } END { print b - a }' "$E2E_TMP/heap.run")

echo "soak: ran ${total} s, frames drawn: $last_frame (about $((last_frame / total)) a second)"
echo "soak: saves asked: $saves, files: $(saved_count), valid PNGs: $valid"
echo "soak: resident memory $rss_start kB once capturing, $rss_end kB at the end"
echo "soak: exit status $EXIT_STATUS; standard output: $(grep -c . "$E2E_TMP/out" || true) lines; standard error:"
sed 's/^/    /' "$E2E_TMP/err"
[[ -n "$first" && -n "$last" ]] && ((last_from >= settled_ms + stretch_ms)) ||
    fail "too few heap readings for the leak check (the run took $run_ms ms of program time)"
growth=$((last - first))
echo "soak: least heap in use from $((settled_ms / 1000)) s to $(((settled_ms + stretch_ms) / 1000)) s:" \
    "$first bytes; from $((last_from / 1000)) s to the end: $last bytes;" \
    "growth $growth bytes over about $frames_between frames"

[[ "$EXIT_STATUS" == 0 ]] || fail "exit status $EXIT_STATUS after Escape"
((growth < leak_limit_kb * 1024)) || fail "the heap in use grew by $growth bytes after start-up: a leak"
[[ ! -s "$E2E_TMP/out" ]] || fail "the program printed on standard output"
[[ "$(saved_count)" == "$saves" && "$valid" == "$saves" ]] || fail "$saves saves asked, $(saved_count) files, $valid valid"
[[ "$streams_at_end" == 1 ]] || fail "capture streams at the end: $streams_at_end"
((last_frame > 0)) || fail "no frames counted"
grep -q '^ofSoundStream:' "$E2E_TMP/err" && fail "the sound stream reported an error"
echo "soak: ok"
