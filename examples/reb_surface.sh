#!/usr/bin/env bash
# Points and a terrain surface from a REB file and back: GWX_REB045IMPORT reads the
# DA045 points and DA058 triangles of a REB file into points, a point group and a TIN
# surface per horizon; GWX_REB058EXPORT writes the surface to one REB file again, and a
# second drawing imports that file. The figures of both surfaces are printed.
#
#   examples/reb_surface.sh [BUILD] [FILE.reb]
#
# Without a file it takes the reference file 002.reb of ../shared/testdata.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
input=${2:-$here/../../shared/testdata/ifcterrain/002.reb}
[ -x "$build/bin/pwhost" ] || { echo "pwhost is not built yet (make build)" >&2; exit 1; }
[ -r "$input" ] || { echo "no REB file at $input" >&2; exit 1; }
out="$build/examples-out/reb_surface"
rm -rf "$out"
mkdir -p "$out/english"
ln -s "$build/support/GWX_REBRes.so" "$out/english/"
cp "$input" "$out/input.reb"
cd "$out"
mkdir -p tmp
export TMPDIR="$out/tmp"

figures() {  # the points, point groups and surfaces of a dumped drawing
  { grep -c "GRDX_COGO_POINT owner" "$1" || true; } | sed 's/^/  points in the drawing: /'
  { grep -c "GRDX_POINT_GROUP owner" "$1" || true; } | sed 's/^/  point groups: /'
  awk '/GRDX_TIN_SURFACE owner/ {s=1} s && /^  (name|points|triangles|plan area|sloped area)/ {print} /minimum elevation/ {s=0}' "$1"
}

cat > import.scr <<'SCR'
APPLOAD grdxuiland
APPLOAD GWX_REB
GWX_REB045IMPORT
dlg set IDC_REB input.reb
dlg check IDC_DRAWPOINTS 1
dlg set IDC_POINTGROUP Gelaende
dlg click IDOK
GWX_REB058EXPORT
dlg set IDC_REB back.reb
dlg select IDC_IDENTIFIERS Names
dlg click IDOK
DUMP
SAVEAS imported.dxf
QUIT
SCR
cat > again.scr <<'SCR'
APPLOAD grdxuiland
APPLOAD GWX_REB
GWX_REB045IMPORT
dlg set IDC_REB back.reb
dlg click IDOK
DUMP
QUIT
SCR
"$build/bin/pwhost" --search-path english import.scr > import.log
"$build/bin/pwhost" --search-path english again.scr > again.log
echo "Imported from $input:"
figures import.log
echo "Written to $out/back.reb and imported again:"
figures again.log
