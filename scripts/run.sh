#!/usr/bin/env bash
# Installs what is missing, builds, and runs the program from run/ (which
# holds the data/ folder that receives saved frames).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/packages.sh"
bash "$root/scripts/deps.sh" "${BUILD_PACKAGES[@]}"

cmake -S "$root" -B "$root/build" -DSTRANDS_BUILD_TESTS=OFF -DSTRANDS_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target strands

if [[ -z "${DISPLAY:-}" ]]; then
    echo "strands: no display (DISPLAY is not set); built $root/build/app/strands but cannot open its window" >&2
    exit 1
fi
mkdir -p "$root/run/data"
cd "$root/run"
exec "$root/build/app/strands"
