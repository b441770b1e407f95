#!/usr/bin/env bash
# The real program for MINUTES (default 10) under a private 1920x1080 X
# server, capturing a full-scale square wave from a private PulseAudio
# server; a mouse button is held for a second every few seconds and `s`
# saves a frame every 30 seconds.
#
#     bash tests/e2e/soak_program.sh [MINUTES [STRANDS SIGGEN PNG_PROBE]]
#
# The programs default to those of build/ (bash scripts/test.sh builds
# them). It passes when the program's resident memory grows by less than
# 1 MB from the end of the first minute to the end, it prints nothing on
# standard output (a save that works prints nothing), every save left a
# valid 1920x1080 PNG, the capture stream lasts the whole run, and Escape
# ends it with status 0. It prints what it saw.
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
minutes=${1:-10}
strands=${2:-$root/build/app/strands}
siggen=${3:-$root/build/tests/siggen}
png_probe=${4:-$root/build/tests/png_probe}
source "$here/common.sh"
source "$here/pulse.sh"
trap 'e2e_cleanup; pulse_stop' EXIT

[[ "$minutes" =~ ^[1-9][0-9]*$ ]] || { echo "usage: soak_program.sh [MINUTES [STRANDS SIGGEN PNG_PROBE]]" >&2; exit 2; }
for program in "$strands" "$siggen" "$png_probe"; do
    [[ -x "$program" ]] || { echo "soak_program.sh: $program is not built" >&2; exit 2; }
done
total=$((minutes * 60))
# The first minute settles the caches and the allocator; growth after it
# is what would pile up over hours.
baseline_at=60

start_xvfb
pulse_start || fail "no PulseAudio server"
pulse_play "$siggen" square
work="$E2E_TMP/work"
mkdir -p "$work/data"
PROGRAM_LIMIT=$((total + 120)) start_program "$strands" "$work"
wait_for 30 "the window" have_window
pid=$(program_pid)
[[ -n "$pid" ]] || fail "no program process"
capture_streams() { pactl list short source-outputs 2>/dev/null | grep -c . || true; }
capturing() { [[ "$(capture_streams)" -ge 1 ]]; }
wait_for 30 "the capture stream" capturing

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null; }
saves=0
rss_start="" rss_baseline="" rss_end=""
# Saves fall between the memory readings (at 15 s, 45 s, ...), so no
# reading catches a save's buffers in flight.
next_save=15
next_press=3
next_minute=60
release_at=-1
started=$SECONDS
echo "soak: $minutes min; memory read at ${baseline_at} s and at the end"
while :; do
    t=$((SECONDS - started))
    ((t < total)) || break
    running || fail "the program ended after $t s"
    [[ -n "$rss_start" ]] || rss_start=$(rss_kb)
    if [[ -z "$rss_baseline" ]] && ((t >= baseline_at)); then rss_baseline=$(rss_kb); fi
    if ((t >= next_minute)); then
        echo "soak: minute $((t / 60)): resident memory $(rss_kb) kB, $saves saves"
        next_minute=$((next_minute + 60))
    fi
    if ((t >= next_save)); then
        xdotool key s
        saves=$((saves + 1))
        next_save=$((next_save + 30))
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
rss_end=$(rss_kb)
[[ -n "$rss_baseline" ]] || rss_baseline=$rss_start
streams_at_end=$(capture_streams)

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
growth=$((rss_end - rss_baseline))

echo "soak: ran ${total} s, frames drawn: $last_frame (about $((last_frame / total)) a second)"
echo "soak: resident memory: $rss_start kB at start, $rss_baseline kB at ${baseline_at} s, $rss_end kB at the end: $growth kB growth"
echo "soak: saves asked: $saves, files: $(saved_count), valid PNGs: $valid"
echo "soak: exit status $EXIT_STATUS; standard output: $(grep -c . "$E2E_TMP/out" || true) lines; standard error:"
sed 's/^/    /' "$E2E_TMP/err"

[[ "$EXIT_STATUS" == 0 ]] || fail "exit status $EXIT_STATUS after Escape"
((growth < 1024)) || fail "resident memory grew by $growth kB after the first minute"
[[ ! -s "$E2E_TMP/out" ]] || fail "the program printed on standard output"
[[ "$(saved_count)" == "$saves" && "$valid" == "$saves" ]] || fail "$saves saves asked, $(saved_count) files, $valid valid"
[[ "$streams_at_end" == 1 ]] || fail "capture streams at the end: $streams_at_end"
((last_frame > 0)) || fail "no frames counted"
grep -q '^ofSoundStream:' "$E2E_TMP/err" && fail "the sound stream reported an error"
echo "soak: ok"
