#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; then builds the
# unit tests with address and undefined-behaviour sanitizers and the
# threaded tests with the thread sanitizer, and runs those. Any sanitizer
# report fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/packages.sh"
bash "$root/scripts/deps.sh" "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
jobs=$(nproc)

step_started=$SECONDS
step() {
    echo "== $1 (previous step took $((SECONDS - step_started)) s)"
    step_started=$SECONDS
}

step "build: -O2"
# Tests on, whatever an earlier run.sh left in the cache.
cmake -S "$root" -B "$root/build" -DSTRANDS_BUILD_TESTS=ON -DSTRANDS_BUILD_BENCH=ON >/dev/null
cmake --build "$root/build" -j"$jobs"
step "tests: all labels, -O2"
(cd "$root/build" && ctest --output-on-failure -j"$jobs")
# What the soak saw, which ctest shows only on failure.
grep -A5 '^soak_simulation:' "$root/build/Testing/Temporary/LastTest.log" || true

# Benchmarks off: a sanitizer build compiles only what its label runs.
step "build: address,undefined"
cmake -S "$root" -B "$root/build-asan" -DSTRANDS_SANITIZE=address,undefined \
    -DSTRANDS_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build-asan" -j"$jobs" --target tests_unit
step "tests: unit, address,undefined"
# Leak checking stays on: whatever the program keeps for good stays reachable.
(cd "$root/build-asan" &&
    ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --output-on-failure -j"$jobs" -L unit --no-tests=error)

step "build: thread"
cmake -S "$root" -B "$root/build-tsan" -DSTRANDS_SANITIZE=thread -DSTRANDS_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build-tsan" -j"$jobs" --target tests_tsan
step "tests: tsan, thread"
(cd "$root/build-tsan" &&
    TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    ctest --output-on-failure -j"$jobs" -L tsan --no-tests=ignore)
step "done"
