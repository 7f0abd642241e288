#!/usr/bin/env bash
# Slope hatching on the example road's embankment: hatches it between the road edge and
# the foot, moves the foot, and shows that the hatch was made again along the moved foot.
# The drawings and plots land in <build>/examples-out/slope-hatch/.
#   examples/slope_hatch.sh [build]
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
if [ ! -x "$build/bin/pwhost" ]; then
  echo "pwhost is not built yet" >&2
  exit 1
fi
build=$(cd "$build" && pwd)
out="$build/examples-out/slope-hatch"
rm -rf "$out"
mkdir -p "$out"
cd "$out"
"$build/bin/pwhost" --search-path "$here/../support" --search-path "$build/support" --search-path "$build/bin" \
  "$here/slope_hatch.scr" > transcript.txt
# The hatch lines and the solid fill of the hatch on its layer, before and after the move.
count() { /usr/bin/python3 - "$1" <<'PY'
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
lines = [e for e in msp.query("LINE") if e.dxf.layer == "Böschung_Auftrag"]
hatches = msp.query("HATCH")
lowest = min(min(e.dxf.start.y, e.dxf.end.y) for e in lines)
print(f"{len(lines)} hatch lines, {len(hatches)} solid fill(s), lowest line end at y = {lowest:.3f}")
PY
}
echo "Before the move: $(count slope_hatch_before.dxf)"
echo "After the move:  $(count slope_hatch.dxf)"
echo "Plots: $out/slope_hatch_before.svg and $out/slope_hatch.svg"
