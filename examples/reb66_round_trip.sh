#!/usr/bin/env bash
# Cross sections to DA066 and back: the sections of the example terrain's two surfaces
# along the sample lines of a road axis are written to a DA066 file, the file is read
# into a fresh drawing holding only the axis, and the surfaces' elevations at every
# written point are compared. Usage: examples/reb66_round_trip.sh [build folder]
# The files land in <build>/examples-out/reb66/.
source "$(dirname "$0")/lib.sh"
example_start reb66 "${1:-}"
[ -x "$build/bin/reb66_example" ] || fail "reb66_example is not built yet"
cp "$data"/gelaende.xml "$data"/planum.xml .
rm -f querprofile.066 DA66querprofileSURF*.TXT achse.dxf querprofil_original.dxf querprofil_import.dxf \
  querprofil_import.svg
search=(--search-path "$here/../support" --search-path "$build/support" --search-path "$here")
"$build/bin/reb66_example" axis achse.dxf > axis.log 2>&1 || { cat axis.log >&2; fail "the axis was not drawn"; }
host reb66_export.log "${search[@]}" "$here/reb66_export.scr"
host reb66_import.log "${search[@]}" "$here/reb66_import.scr"
# The comparison fails when a surface differs by more than the written millimetre.
"$build/bin/reb66_example" check querprofil_original.dxf querprofil_import.dxf querprofile.066 1=Gelaende 2=Planum \
  > check.log 2>&1 || { cat check.log >&2; fail "the surfaces read back differ"; }

block "Cross sections to DA066 and back" "GWX_REB066EXPORT, GWX_REB066IMPORT" \
  "The sections of the natural ground and the formation along the sample lines of a road axis go to a DA066 file, which a fresh drawing with only the axis reads back as one TIN surface per code; the elevations are compared at every written point."
largest=$(awk '$1 ~ /^[0-9]+$/ && NF == 9 { if ($8 > m) m = $8 } END { printf "%.4f", m }' check.log)
figure "$(grep -c '^[0-9]' querprofile.066) DA066 records; $(awk '$1 ~ /^[0-9]+$/ && NF == 9 { printf "%s%s %s points", n++ ? ", " : "", $2, $3 }' check.log);" \
  "largest difference between the original and the imported surface: $largest m"
# DA066 keeps elevations in millimetres: half of one is the most a point may move.
expect_near "largest difference" "$largest" 0 0.0005
files achse.dxf querprofile.066 querprofil_original.dxf querprofil_import.dxf querprofil_import.svg
transcript reb66_export.log reb66_import.log check.log
