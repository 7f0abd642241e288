#!/usr/bin/env bash
# The main job on the bundled example data; called by `make run` with the build folder.
# The drawing and its plot are written to <build>/examples-out/.
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
if [ ! -x "$build/bin/pwhost" ]; then
  echo "pwhost is not built yet" >&2
  exit 1
fi
build=$(cd "$build" && pwd)
out="$build/examples-out"
mkdir -p "$out"
# The REB and report files the job writes would otherwise ask to be overwritten.
rm -f "$out"/achse_aus.040 "$out"/gradiente_aus.021 "$out"/demo.vol "$out"/querprofile.* "$out"/laengsschnitt.* \
  "$out"/standards_report.txt "$out"/gelaende_da11.txt "$out"/gelaende_aus.reb "$out"/gelaende_aus.d45
cp "$here"/data/*.xml "$here"/data/*.reb "$here"/data/achse.040 "$here"/data/gradiente.021 \
  "$here"/../support/GWX_VELM_Einstellungen.xml "$out"/
# The legend command writes its legend file back: the job's own copy, found first.
cp "$here"/../support/gwx_velm_legendenmanager.xml "$out"/
cd "$out"
# Interchange files of temporary surfaces stay with the job, not in the system folder.
rm -rf "$out/tmp" "$out"/DA45*.xml "$out"/erdbau_22013.txt
mkdir -p "$out/tmp"
export TMPDIR="$out/tmp"
"$build/bin/pwhost" --search-path "$out" --search-path "$here/../support" --search-path "$build/support" \
  --search-path "$here" "$here/demo.scr"
echo
echo "Drawing written to $out/demo.dxf"
echo "Plot written to $out/demo.svg"
echo "Axis and profile written back to $out/achse_aus.040 and gradiente_aus.021"
echo "Reports written to $out/querprofile.{txt,xlsx,html} and laengsschnitt.{txt,xlsx,html}"
echo "Standards check of the axis written to $out/standards_report.txt"
echo "Prism volumes (REB 22.013) written to $out/erdbau_22013.txt:"
tail -n 3 "$out/erdbau_22013.txt"
echo
echo "The terrain GE back to REB: points and triangles in $out/gelaende_aus.reb, its point group in"
echo "$out/gelaende_aus.d45, and its triangle table (DA011) in $out/gelaende_da11.txt:"
tail -c 20 "$out/gelaende_da11.txt"
echo
echo
echo "REB 21.003, the pavement of the corridor from the drawing ($out/demo.vol):"
cat "$out/demo.vol"
echo
echo "The example road's lanes, moved with their axis:"
"$here/lanes.sh" "$build"
echo
# The road's cross sections: sample lines every 20 m along the axis, then
# GWX_REB066EXPORT on the drawing.
"$build/bin/reb66_example" samplelines demo.dxf demo_qp.dxf "Achse K1" QP 20 15
"$build/bin/pwhost" --search-path "$here/../support" --search-path "$build/support" --search-path "$here" \
  "$here/demo_reb66.scr" > demo_reb66.log
grep "^DA066" demo_reb66.log
echo "Cross sections of the road written to $out/strasse.066 (transcript: demo_reb66.log)"
echo
echo "Cross sections of the example terrain to DA066 and back:"
"$here/reb66_round_trip.sh" "$build" | tail -n 7
