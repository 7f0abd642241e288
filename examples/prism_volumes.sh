#!/usr/bin/env bash
# Earth volumes by the prism method of REB 22.013, the same terrain two ways: GWX_VOLUMES2
# reads the points and triangles of a REB file with one position (horizon 01 above a
# plane at 120.000 m), GWX_VOLUMES1 takes the same terrain as a surface of the drawing
# against the same plane. Both reports are written and their result rows printed.
#
#   examples/prism_volumes.sh [BUILD] [FILE.reb] [HEIGHT]
#
# Without a file it takes the reference file 002.reb of ../shared/testdata.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
input=${2:-$here/../../shared/testdata/ifcterrain/002.reb}
height=${3:-120.000}
[ -x "$build/bin/pwhost" ] || { echo "pwhost is not built yet (make build)" >&2; exit 1; }
[ -r "$input" ] || { echo "no REB file at $input" >&2; exit 1; }
out="$build/examples-out/prism_volumes"
rm -rf "$out"
mkdir -p "$out/english"
ln -s "$build/support/GWX_REBRes.so" "$out/english/"
cp "$input" "$out/input.reb"
cd "$out"
mkdir -p tmp
export TMPDIR="$out/tmp"
# The position: horizon 01 (columns 41-42) above the plane (columns 53-60, in mm).
plane=$(printf '%8d' "$(awk -v h="$height" 'BEGIN { printf "%d", h * 1000 + 0.5 }')")
printf '59     1A%31s01%10s%s\r\n' '' '' "$plane" > position.d59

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
"$build/bin/pwhost" --search-path english prism.scr > prism.log
lastRow() { grep -v '^[[:space:]]*$' "$1" | tail -n 1; }
echo "From the REB files (GWX_VOLUMES2), $out/reb_22013.txt:"
grep -A 1 '^POSITION ' reb_22013.txt | tail -n 2
lastRow reb_22013.txt
echo
echo "From the surface of the drawing (GWX_VOLUMES1), $out/drawing_22013.txt:"
lastRow drawing_22013.txt
