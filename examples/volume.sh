#!/usr/bin/env bash
# The volume procedure REB 21.003 on the embankment example, from the drawing and then
# from the control file the first run wrote. The files land in
# <build>/examples-out/volume/.
#   examples/volume.sh [build]
source "$(dirname "$0")/lib.sh"
example_start volume "${1:-}" fresh
cp "$data"/damm.txt "$data"/damm_boden.xml "$data"/damm_schuettung.xml .
for script in volume_drawing volume_files; do
  host "$script.txt" --search-path "$here/../support" --search-path "$build/support" "$here/$script.scr"
done

# The last total (GESAMTMASSE) of a material in a VOL list.
total() { tr -d '\r' < "$1" | awk -v m="$2" '$1 == m && NF == 9 { t = $9 } END { print t }'; }
block "REB 21.003 on an embankment in a curve" "CORRIDOR, SAMPLELINES, GWX_REB21003" \
  "The fill between the ground and the embankment surface and the pavement from the corridor's shapes, measured from the drawing along sample lines every 10 m (VOL list, control file, single DA files); a second run finds its choices in the drawing again, and the control file gives the same on the files tab."
# 26 m² of fill whose centroid lies 5 m outside the axis of radius 100 m: 26 x 100 x 1.05;
# two lanes of 3.5 m by 0.5 m on the axis: 3.5 x 100.
expect_near "Damm from the drawing" "$(total damm.vol Damm)" 2730 0.0005
expect_near "Decke from the drawing" "$(total damm.vol Decke)" 350 0.0005
cmp -s damm.vol damm_nochmal.vol || fail "the second run from the drawing gave another VOL list"
# The REB files keep millimetres.
expect_near "Damm from the control file" "$(total damm_dateien.vol Damm)" 2730 0.05
expect_near "Decke from the control file" "$(total damm_dateien.vol Decke)" 350 0.05
figure "from the drawing: Damm $(total damm.vol Damm) m³, Decke $(total damm.vol Decke) m³ (the second run the same);" \
  "from the control file damm.13D: Damm $(total damm_dateien.vol Damm) m³, Decke $(total damm_dateien.vol Decke) m³"
files damm.vol damm_nochmal.vol damm.13D damm.050 damm.051 damm.053 damm.054 damm.dxf damm_dateien.vol
transcript volume_drawing.txt volume_files.txt
