#!/usr/bin/env bash
# Points and a terrain surface from a REB file and back: GWX_REB045IMPORT reads the
# DA045 points and DA058 triangles of a REB file into points, a point group and a TIN
# surface per horizon; GWX_REB058EXPORT writes the surface to one REB file again, and a
# second drawing imports that file. The figures of both surfaces are printed and must
# agree.
#
#   examples/reb_surface.sh [BUILD] [FILE.reb]
#
# Without a file it takes the reference file 002.reb of ../shared/testdata.
source "$(dirname "$0")/lib.sh"
input=${2:-$examples_dir/../../shared/testdata/ifcterrain/002.reb}
example_with_reb_file reb_surface "${1:-}" "$input"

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
host import.log --search-path english import.scr
host again.log --search-path english again.scr

# The surfaces of a dumped drawing: name, points and triangles, one line each.
surfaces() {
  awk '/ GRDX_TIN_SURFACE owner / { s = 1; next } /^[0-9A-F]+ / { s = 0 }
       s && $1 == "name" { n = $2 } s && $1 == "points" { p = $2 }
       s && $1 == "triangles" { printf "%s %s points %s triangles\n", n, p, $2 }' "$1"
}
first=$(surfaces import.log)
second=$(surfaces again.log)
[ -n "$first" ] || fail "no surface was imported from $input"
block "A REB surface in, out and in again" "GWX_REB045IMPORT, GWX_REB058EXPORT" \
  "The points and triangles of $(basename "$input") become points, a point group and a TIN surface per horizon; the surface is written back to one REB file, which a second drawing imports."
# Each DA058 record is one triangle: the file's own count against the surfaces'.
triangles=$(awk '{ t += $4 } END { print t }' <<< "$first")
expect "triangles imported" "$triangles" "$(grep -c '^58' input.reb)"
# The surface comes back under its name (its horizon code) with its points and triangles.
expect "surface imported again: name, points and triangles" "$second" "$first"
figure "from $(basename "$input"): $(grep -c ' GRDX_COGO_POINT owner ' import.log) points in the drawing," \
  "surface $(paste -sd ';' <<< "$first" | sed 's/;/; /g'); from back.reb: surface $(paste -sd ';' <<< "$second" | sed 's/;/; /g')"
files imported.dxf back.reb
transcript import.log again.log
