#!/usr/bin/env bash
# Runs the kit probe under a private X server: shapes, colours, capture and
# the exit order, checked by the probe itself (see kit_probe.cpp).
#   kit_drawing.sh PROBE [FILL]
source "$(dirname "$0")/common.sh"
probe=$1
fill=${2:-stencil}

start_xvfb
mkdir "$E2E_TMP/work"
start_program "$probe" "$E2E_TMP/work" "$fill"
wait_exit 60
out=$(cat "$E2E_TMP/out")
echo "$out"

[[ "$EXIT_STATUS" == 0 ]] || fail "probe exit status $EXIT_STATUS"
grep -qx 'probe: all checks passed' <<<"$out" || fail "probe did not pass"
errors=$(grep -c '^OF_ERROR: ' <<<"$out" || true)
[[ "$errors" == 1 ]] || fail "expected one error line, got $errors"
grep -q '^OF_ERROR: tessError: .' <<<"$out" || fail "no tessError line"
# The exit handler runs the app's exit slot, then deletes the app.
[[ "$(grep -E '^probe: (exit|deleted)$' <<<"$out" | tr '\n' ' ')" == "probe: exit probe: deleted " ]] ||
    fail "exit order"
echo "kit drawing: ok"
