#!/usr/bin/env bash
# Slope hatching on the example road's embankment: hatches it between the road edge and
# the foot, moves the foot, and shows that the hatch was made again along the moved foot.
# The drawings and plots land in <build>/examples-out/slope-hatch/.
#   examples/slope_hatch.sh [build]
source "$(dirname "$0")/lib.sh"
example_start slope-hatch "${1:-}" fresh
host transcript.txt --search-path "$here/../support" --search-path "$build/support" --search-path "$build/bin" \
  "$here/slope_hatch.scr"
# The hatch lines and the solid fill of the hatch on its layer, before and after the move.
count() { /usr/bin/python3 - "$1" <<'PY'
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
lines = [e for e in msp.query("LINE") if e.dxf.layer == "Böschung_Auftrag"]
hatches = msp.query("HATCH")
lowest = min(min(e.dxf.start.y, e.dxf.end.y) for e in lines)
print(len(lines), len(hatches), f"{lowest:.3f}")
PY
}
read -r lines fills lowest <<< "$(count slope_hatch_before.dxf)"
read -r lines2 fills2 lowest2 <<< "$(count slope_hatch.dxf)"
block "Slope hatching, made again when its edge moves" "GWX_HATCHPOLY, MOVE" \
  "The fill slope between the right-hand road edge and its foot is hatched with long and short lines and a solid fill; the foot is moved 2 m outwards and the hatch is made again along it by itself."
# The foot's lowest vertex lies at y = -10 and moves to -12; the lines every 2 m along
# the 100 m edge (density 2) stay as many.
expect "lowest hatch line end before the move" "$lowest" -10.000
expect "lowest hatch line end after the move" "$lowest2" -12.000
expect "hatch lines after the move" "$lines2" "$lines"
expect "solid fills" "$fills $fills2" "1 1"
figure "before the move: $lines hatch lines and $fills solid fill, the lowest line end at y = $lowest m;" \
  "after it: $lines2 lines and $fills2 fill, the lowest end at y = $lowest2 m"
files slope_hatch_before.dxf slope_hatch_before.svg slope_hatch.dxf slope_hatch.svg
transcript transcript.txt
