#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; then builds the
# unit tests with address and undefined-behaviour sanitizers and the
# threaded tests with the thread sanitizer, and runs those. Any sanitizer
# report fails the run.
#
# Every stage runs even when an earlier one failed, so one run shows all
# that is wrong; the script ends with each stage's verdict and wall time,
# and exits non-zero naming the stages that failed.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/packages.sh"
bash "$root/scripts/deps.sh" "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" || {
    echo "test.sh: the packages could not be installed; nothing was built" >&2
    exit 1
}
jobs=$(nproc)

summary=()
failed=()
# stage NAME COMMAND...: runs the command, notes its verdict and wall time.
stage() {
    local name=$1 started=$SECONDS verdict=passed
    shift
    echo "== $name"
    "$@" || { verdict=FAILED; failed+=("$name"); }
    summary+=("$(printf '%-32s %-6s %4d s' "$name" "$verdict" $((SECONDS - started)))")
}

configure_and_build() {  # BUILD_DIR TARGET CMAKE_ARGS...
    local dir=$1 target=$2
    shift 2
    cmake -S "$root" -B "$dir" "$@" >/dev/null && cmake --build "$dir" -j"$jobs" --target "$target"
}

run_tests() {  # BUILD_DIR CTEST_ARGS...
    local dir=$1
    shift
    (cd "$dir" && ctest --output-on-failure -j"$jobs" --no-tests=error "$@")
}

# Tests on, whatever an earlier run.sh left in the cache.
stage "build: -O2" configure_and_build "$root/build" all \
    -DSTRANDS_BUILD_TESTS=ON -DSTRANDS_BUILD_BENCH=ON
stage "tests: all labels, -O2" run_tests "$root/build"
# What the long runs saw, which ctest shows only on failure.
grep -hE -A5 '^soak_simulation:' "$root/build/Testing/Temporary/LastTest.log" 2>/dev/null
grep -h '^soak:' "$root/build/Testing/Temporary/LastTest.log" 2>/dev/null

# Benchmarks off: a sanitizer build compiles only what its label runs.
stage "build: address,undefined" configure_and_build "$root/build-asan" tests_unit \
    -DSTRANDS_SANITIZE=address,undefined -DSTRANDS_BUILD_BENCH=OFF
# Leak checking stays on: whatever the program keeps for good stays reachable.
asan_tests() {
    ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1 \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 run_tests "$root/build-asan" -L unit
}
stage "tests: unit, address,undefined" asan_tests

stage "build: thread" configure_and_build "$root/build-tsan" tests_tsan \
    -DSTRANDS_SANITIZE=thread -DSTRANDS_BUILD_BENCH=OFF
tsan_tests() {
    TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 run_tests "$root/build-tsan" -L tsan
}
stage "tests: tsan, thread" tsan_tests

echo "== summary"
printf '%s\n' "${summary[@]}"
if ((${#failed[@]} > 0)); then
    echo "test.sh: failed: $(printf '%s; ' "${failed[@]}" | sed 's/; $//')" >&2
    exit 1
fi
echo "test.sh: all stages passed"
