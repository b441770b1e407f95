#!/usr/bin/env bash
# The kit's stencil fill against GLU's whole-polygon fill on the program's own
# loops, full screen under a private X server (see fill_compare.cpp).
#   fill_compare.sh FILL_COMPARE
source "$(dirname "$0")/common.sh"
program=$1

start_xvfb
mkdir "$E2E_TMP/work"
start_program "$program" "$E2E_TMP/work"
wait_exit 110
cat "$E2E_TMP/out"
[[ "$EXIT_STATUS" == 0 ]] || fail "exit status $EXIT_STATUS"
grep -qx 'fill: all checks passed' "$E2E_TMP/out" || fail "the fills differ"
# The program's loops never make GLU complain.
! grep -q '^OF_ERROR: ' "$E2E_TMP/out" || fail "error lines"
echo "fill compare: ok"
