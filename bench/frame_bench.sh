#!/usr/bin/env bash
# Builds the frame benchmark, runs it under a private 1920x1080 X server with
# Mesa's software renderer and no sound server, prints its figures, and
# stops the server it started.
#   bash bench/frame_bench.sh [RUNS] [stencil|whole]
# LP_NUM_THREADS, if set, is passed to llvmpipe as it is.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-1}
fill=${2:-stencil}
source "$root/scripts/packages.sh"
bash "$root/scripts/deps.sh" "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"

build="$root/build-bench"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSTRANDS_BUILD_TESTS=OFF -DSTRANDS_BUILD_BENCH=ON >/dev/null
# The micro-benchmarks too, for the commands bench/README.md names.
cmake --build "$build" -j"$(nproc)" --target frame_bench bench_kit bench_simulation >/dev/null

tmp=$(mktemp -d)
xvfb_pid=""
cleanup() {
    if [[ -n "$xvfb_pid" ]] && kill -0 "$xvfb_pid" 2>/dev/null; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$tmp"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number once it is ready.
# -noreset: glxinfo leaving as the last client would otherwise reset the
# server just as the benchmark connects (see tests/e2e/common.sh).
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 150); do
    grep -q '[0-9]' "$tmp/display" && break
    sleep 0.2
done
grep -q '[0-9]' "$tmp/display" || { cat "$tmp/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$tmp/display")"
export LIBGL_ALWAYS_SOFTWARE=1
# No sound server: the stream fails at once and the loudness is set by hand.
export PULSE_SERVER="unix:$tmp/no-sound-server"
printf 'autospawn = no\n' >"$tmp/pulse-client.conf"
export PULSE_CLIENTCONFIG="$tmp/pulse-client.conf"
export JACK_NO_START_SERVER=1

if command -v glxinfo >/dev/null; then
    glxinfo -B | grep -E 'OpenGL renderer|OpenGL version|Version:' || true
fi
mkdir "$tmp/work"
for run in $(seq "$runs"); do
    echo "== run $run of $runs"
    (cd "$tmp/work" && timeout 900 "$build/bench/frame_bench" "$fill") 2>"$tmp/err" ||
        { cat "$tmp/err" >&2; exit 1; }
done
