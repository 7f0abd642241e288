#!/usr/bin/env bash
# A step of `make` run quietly: its whole output goes to a log file; what shows is one
# line saying what it does (when LABEL is not empty), with --progress the percentages
# the build reaches, and when it fails its output without the progress lines, where the
# log is, and its exit status.
#   tools/quietly.sh [--progress] LOG LABEL COMMAND...
set -uo pipefail
progress=0
if [ "${1:-}" = --progress ]; then
  progress=1
  shift
fi
log=$1 label=$2
shift 2
mkdir -p "$(dirname "$log")"
[ -z "$label" ] || printf '%s' "$label"
if [ "$progress" = 1 ]; then
  # CMake's progress: "[ 42%] Building ..."; each tenth reached is shown once.
  "$@" 2>&1 | tee "$log" | awk '
    match($0, /^\[ *[0-9]+%\]/) {
      p = substr($0, RSTART + 1, RLENGTH - 3) + 0
      if (p >= next_mark) { printf " %d%%", p; fflush(); next_mark = int(p / 10) * 10 + 10 }
    }'
  status=${PIPESTATUS[0]}
else
  "$@" > "$log" 2>&1
  status=$?
fi
[ -z "$label" ] || echo
if [ "$status" != 0 ]; then
  {
    grep -Ev '^\[ *[0-9]+%\] (Building|Linking|Built target|Generating|Automatic|Copying)|^make(\[[0-9]+\])?: (Entering|Leaving) directory' "$log"
    echo "failed (exit status $status): $*"
    echo "the whole output is in $log"
  } >&2
fi
exit "$status"
