#!/usr/bin/env bash
# Saves of the real program onto a data folder that cannot take them: a
# file under a frame's name is whole or absent, nothing else is left there,
# each failed save is one error line, and the program goes on.
#   save_disk.sh CASE STRANDS PNG_PROBE
# Cases:
#   full_disk  data/ is a 100 kB file system, room for one frame at most;
#              three saves a second apart
#   read_only  data/ is a read-only file system; one save
# The folder is a tmpfs mounted in a mount namespace of the test's own, so
# this needs root; without it the test is skipped (status 77).
set -euo pipefail
if [[ -z "${SAVE_DISK_PRIVATE_MOUNTS:-}" ]]; then
    if [[ "$(id -u)" != 0 ]] || ! unshare --mount --propagation private true 2>/dev/null; then
        echo "save_disk: skipped: a private mount namespace needs root"
        exit 77
    fi
    SAVE_DISK_PRIVATE_MOUNTS=1 exec unshare --mount --propagation private bash "$0" "$@"
fi

source "$(dirname "$0")/common.sh"
case_name=$1 strands=$2 png_probe=$3

work="$E2E_TMP/work"
data="$work/data"
mkdir -p "$data"
# Lazily: the folder goes with the namespace anyway, and E2E_TMP must be
# removable once the program is gone.
trap 'umount -l "$data" 2>/dev/null || true; e2e_cleanup' EXIT
case "$case_name" in
full_disk) mount -t tmpfs -o size=100k,mode=0755 strands-full "$data" ;;
read_only) mount -t tmpfs -o ro,mode=0755 strands-read-only "$data" ;;
*) fail "unknown case $case_name" ;;
esac

start_xvfb
start_program "$strands" "$work"
wait_for 30 "the window" have_window
# No window manager: keys go to the window under the pointer.
xdotool mousemove 960 540
wait_for 30 "the window to fill the screen" fills_screen "$(window_id)"
# Some frames after the switch: full-screen pictures, two of which never fit.
sleep 1

presses=1
[[ "$case_name" == full_disk ]] && presses=3
for _ in $(seq "$presses"); do
    xdotool key s
    sleep 1
done

errors() { grep -c '^OF_ERROR: ' "$E2E_TMP/out" || true; }
frames() { find "$data" -maxdepth 1 -name 'frame*.png' | sort; }
# Each press ends in a file or an error line; a failed save leaves no file.
all_handled() { (($(frames | grep -c . || true) + $(errors) >= presses)); }
wait_for 30 "every save to end in a file or an error line" all_handled
sleep 1

echo "--- data/ after $presses saves"
ls -la "$data"
echo "--- program stdout"
cat "$E2E_TMP/out"

files=$(frames | grep -c . || true)
((files + $(errors) == presses)) ||
    fail_later "$presses saves gave $files files and $(errors) error lines"
# Whole: FreeImage reads it back as the full picture.
for frame in $(frames); do
    size=$("$png_probe" size "$frame" 2>&1) || size="unreadable"
    [[ "$size" == "1920 1080 24 rgb" ]] || fail_later "$(basename "$frame") is $size ($(stat -c %s "$frame") bytes)"
done
# Nothing but whole frames: no cut-off file and no temporary one.
others=$(find "$data" -mindepth 1 ! -name 'frame*.png' | grep -c . || true)
((others == 0)) || fail_later "data/ holds more than frames: $(ls -A "$data" | tr '\n' ' ')"
# Each error line names a frame that is not there.
while read -r line; do
    name=$(grep -o 'data/frame[0-9-]*\.png' <<<"$line") || { fail_later "no file named: $line"; continue; }
    [[ ! -e "$work/$name" ]] || fail_later "a failed save left $name"
    case "$case_name" in
    full_disk) grep -q '(No space left on device)$' <<<"$line" || fail_later "not a full disk: $line" ;;
    read_only) grep -q '(Read-only file system)$' <<<"$line" || fail_later "not read-only: $line" ;;
    esac
done < <(grep '^OF_ERROR: ' "$E2E_TMP/out")
# Else the disk was never full and nothing above was tried.
(($(errors) > 0)) || fail_later "every save succeeded"
running || fail "the program ended after a failed save"
end_checks
echo "save_disk $case_name: ok"
