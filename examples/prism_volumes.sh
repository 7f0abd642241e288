#!/usr/bin/env bash
# Earth volumes by the prism method of REB 22.013, the same terrain two ways: GWX_VOLUMES2
# reads the points and triangles of a REB file with one position (horizon 01 above a
# plane), GWX_VOLUMES1 takes the same terrain as a surface of the drawing against the
# same plane. Both reports are written and their result rows must agree.
#
#   examples/prism_volumes.sh [BUILD] [FILE.reb] [HEIGHT]
#
# Without a file it takes the reference file 002.reb of ../shared/testdata above 120 m.
source "$(dirname "$0")/lib.sh"
input=${2:-$examples_dir/../../shared/testdata/ifcterrain/002.reb}
height=${3:-120.000}
example_with_reb_file prism_volumes "${1:-}" "$input"
# The position: the horizon of the file's first triangle (columns 41-42) above the plane
# (columns 53-60, in mm).
horizon=$(awk '/^58/ { print substr($0, 8, 2); exit }' input.reb)
plane=$(printf '%8d' "$(awk -v h="$height" 'BEGIN { printf "%d", h * 1000 + 0.5 }')")
printf '59     1A%31s%2s%10s%s\r\n' '' "$horizon" '' "$plane" > position.d59

cat > prism.scr <<SCR
APPLOAD grdxuiland
APPLOAD GWX_REB
GWX_VOLUMES2
dlg set IDC_REPORT reb_22013.txt
dlg set IDC_DA045 input.reb
dlg set IDC_DA058 input.reb
dlg set IDC_DA059 position.d59
dlg click IDOK
GWX_VOLUMES1
dlg set IDC_REPORT drawing_22013.txt
dlg set IDC_LOWER_HEIGHT $height
dlg click IDOK
SAVEAS prism.dxf
QUIT
SCR
host prism.log --search-path english prism.scr

# The last row of a report: base areas, area difference, surface, mass, fill, cut.
result() { tr -d '\r' < "$1" | grep -v '^[[:space:]]*$' | tail -n 1 | awk '{ print $(NF-2), $(NF-1), $NF }'; }
block "Prism volumes from REB files and from the drawing" "GWX_VOLUMES2, GWX_VOLUMES1" \
  "The terrain of $(basename "$input") above a plane at $height m by the prism method of REB 22.013, once from the REB files and a position record, once from the surface the import left in the drawing."
read -r mass fill cut <<< "$(result reb_22013.txt)"
read -r mass2 fill2 cut2 <<< "$(result drawing_22013.txt)"
expect_near "mass from the drawing" "$mass2" "$mass" 0.0005
expect_near "fill from the drawing" "$fill2" "$fill" 0.0005
expect_near "cut from the drawing" "$cut2" "$cut" 0.0005
figure "from the REB files: mass $mass m³, fill $fill m³, cut $cut m³; from the drawing the same"
files reb_22013.txt drawing_22013.txt position.d59 prism.dxf
transcript prism.log
