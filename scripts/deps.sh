#!/usr/bin/env bash
# Installs the Debian packages named on the command line that are missing.
# Does nothing (and touches no network) when all of them are installed.
# Says in one line what each step does; apt's and dpkg's own output goes to
# build/deps.log, and only a failed step shows it, its last lines.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

missing=()
for pkg in "$@"; do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

mkdir -p "$root/build"
log=$root/build/deps.log
: >"$log"

# run WHAT COMMAND...: prints WHAT, runs the command with its output in the
# log; if it fails, shows the command, the log's tail and where the log is,
# and ends this script.
run() {
    local what=$1 status=0
    shift
    echo "$what"
    echo "\$ $*" >>"$log"
    "$@" >>"$log" 2>&1 || status=$?
    ((status == 0)) && return 0
    {
        echo "failed with status $status: $*; its whole output is in $log, the last 30 lines:"
        tail -n 30 "$log"
    } >&2
    exit 1
}

# sudo resets the environment, so the variable goes through env.
as_root=(env DEBIAN_FRONTEND=noninteractive)
[[ $(id -u) -ne 0 ]] && as_root=(sudo "${as_root[@]}")
run "updating the package lists (apt-get update)" "${as_root[@]}" apt-get update
# Another install running at the same moment holds the lock for a while.
run "installing: ${missing[*]}" "${as_root[@]}" apt-get install -y --no-install-recommends \
    -o DPkg::Lock::Timeout=300 "${missing[@]}"
