#!/usr/bin/env bash
# The lanes of the example road with GWX_LANES, moved with their axis (examples/lanes.scr).
# Usage: examples/lanes.sh [build folder]. The files land in <build>/examples-out/lanes/.
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
if [ ! -x "$build/bin/pwhost" ]; then
  echo "pwhost is not built yet" >&2
  exit 1
fi
build=$(cd "$build" && pwd)
out="$build/examples-out/lanes"
mkdir -p "$out"
cp "$here"/data/achse.040 "$here"/../support/GWX_VELM_Einstellungen.xml "$out"/
cd "$out"
"$build/bin/pwhost" --search-path "$out" --search-path "$here/../support" --search-path "$build/support" \
  "$here/lanes.scr" > lanes.log
grep -A4 '^Command: (gwx_getlanes' lanes.log
grep '^Alignment Achse K1 moved' lanes.log
echo "Lanes before the move: $out/lanes_vorher.dxf; after: $out/lanes.dxf (plot: lanes.svg, transcript: lanes.log)"
