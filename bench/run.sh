#!/usr/bin/env bash
# Runs every benchmark that `make bench` built; called with the build folder.
set -euo pipefail
build=${1:-build}
for b in "$build"/bin/*_bench; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b"
done
