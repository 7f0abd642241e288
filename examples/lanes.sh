#!/usr/bin/env bash
# The lanes of the example road with GWX_LANES, moved with their axis (lanes_axis.scr,
# then lanes.scr). Usage: examples/lanes.sh [build folder]; the files land in
# <build>/examples-out/lanes/.
source "$(dirname "$0")/lib.sh"
example_start lanes "${1:-}"
rm -f lanes_achse.dxf lanes_vorher.dxf lanes.dxf lanes.svg
cp "$data"/achse.040 "$here"/../support/GWX_VELM_Einstellungen.xml .
search=(--search-path "$out" --search-path "$here/../support" --search-path "$build/support")
host lanes_axis.log "${search[@]}" "$here/lanes_axis.scr"
host lanes.log "${search[@]}" lanes_achse.dxf "$here/lanes.scr"

block "The lanes, moved with their axis" "gwx_setlanes, GWX_LANES, MOVEALIGNMENT" \
  "The axis Achse K1 gets two lanes a side (3.5 m and 3.0 m), GWX_LANES draws their edges with the curve widenings and a hatch between the outer edges; then the axis is moved 20 m north and the lanes and the hatch follow."
lanes=$(awk '/^Command: \(gwx_getlanes /, /^Command: DUMP/' lanes.log | grep -c '^-\?[0-9]\+ "')
expect "lanes of the axis" "$lanes" 4
grep -qx -- '-2 "L2" 3 1' lanes.log || fail "gwx_getlanes does not give the outer left lane of 3.0 m"
# Where each lane edge starts (the offset at station 0), read back by an independent
# DXF reader, before and after the move, and the hatches.
edges() {
  /usr/bin/python3 - "$1" <<'PY'
import sys, ezdxf
space = ezdxf.readfile(sys.argv[1]).modelspace()
starts = sorted(round(e.get_points()[0][1], 3) for e in space.query("LWPOLYLINE")
                if e.dxf.layer.startswith("Fahrstreifen"))
hatches = len([e for e in space.query("HATCH") if e.dxf.layer == "Fahrbahn"])
print(" ".join(f"{y:g}" for y in starts), f"/ {hatches}")
PY
}
before=$(edges lanes_vorher.dxf)
after=$(edges lanes.dxf)
expect "lane edges before the move (offsets at the start / hatches)" "$before" "-6.5 -3.5 3.5 6.5 / 1"
expect "lane edges after the move" "$after" "13.5 16.5 23.5 26.5 / 1"
figure "$lanes lanes; the edges start at y = ${before% /*} m before the move and at ${after% /*} m after it," \
  "with the hatch"
files lanes_achse.dxf lanes_vorher.dxf lanes.dxf lanes.svg
transcript lanes_axis.log lanes.log
