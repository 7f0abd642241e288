#!/usr/bin/env bash
# The example road (demo.scr, then demo_reb66.scr for its cross sections), the first
# step of the main job. Usage: examples/demo.sh [build folder]; the files land in
# <build>/examples-out/ (the output root itself).
source "$(dirname "$0")/lib.sh"
example_start "" "${1:-}"
# The REB and report files the job writes would otherwise ask to be overwritten.
rm -f achse_aus.040 gradiente_aus.021 demo.vol querprofile.* laengsschnitt.* standards_report.txt \
  gelaende_da11.txt gelaende_aus.reb gelaende_aus.d45 strasse.066 demo.dxf demo.svg demo_qp.dxf
cp "$data"/*.xml "$data"/*.reb "$data"/achse.040 "$data"/gradiente.021 "$here"/../support/GWX_VELM_Einstellungen.xml .
# The legend command writes its legend file back: the job's own copy, found first.
cp "$here"/../support/gwx_velm_legendenmanager.xml .
# Interchange files of temporary surfaces stay with the job, not in the system folder.
rm -rf tmp DA45*.xml erdbau_22013.txt
mkdir -p tmp
export TMPDIR="$out/tmp"
host demo.log --search-path "$out" --search-path "$here/../support" --search-path "$build/support" \
  --search-path "$here" "$here/demo.scr"

# A field of an object the DUMP at the end of demo.scr lists: dumped TYPE NAME FIELD.
dumped() {
  awk -v type="$1" -v name="\"$2\"" -v field="$3" '
    $2 == type && $3 == "owner" { inside = 1; named = 0; next }
    /^[0-9A-F]+ / { inside = 0 }
    inside && $1 == "name" { named = (substr($0, index($0, "\"")) == name) }
    inside && named && index($0, "  " field " ") == 1 { print substr($0, length(field) + 4); exit }
  ' demo.log
}
# How many entities of TYPE the DUMP lists on LAYER.
on_layer() {
  awk -v type="$1" -v layer="  (8 . \"$2\")" '
    $2 == type && $3 == "owner" { getline; if ($0 == layer) ++n }
    END { print n + 0 }
  ' demo.log
}
# A line of the transcript that starts with TEXT.
said() { grep -m1 "^$1" demo.log; }

block "The road drawn and its slopes hatched" "LAYER, LINE, PLINE, 3DPOLY, TEXT, GWX_HATCHPOLY" \
  "Road edges, a terrain line and texts at the command line; the fill slope right of the road and the cut slope left of it hatched with long and short lines over a solid fill."
figure "fill slope: $(on_layer LINE Böschung_Auftrag) hatch lines and $(on_layer HATCH Böschung_Auftrag) solid fill;" \
  "cut slope: $(on_layer LINE Böschung_Abtrag) hatch lines and $(on_layer HATCH Böschung_Abtrag) solid fill"
transcript demo.log

block "The axis and the profile from REB files" "GWX_REB040IMPORT, GWX_REB021IMPORT" \
  "The road axis Achse K1 comes in from the DA040 file achse.040 element by element, its profile Gradiente from the DA021 file gradiente.021, shown in the profile view Höhenplan below the road."
elements=$(awk '/ GRDX_ALIGNMENT owner /{a=1} a && /^  entity /{n++} a && /^[0-9A-F]+ / && !/GRDX_ALIGNMENT/{a=0} END{print n+0}' demo.log)
figure "Achse K1: $elements elements, stations $(dumped GRDX_ALIGNMENT "Achse K1" "start station") to" \
  "$(dumped GRDX_ALIGNMENT "Achse K1" "end station"); Gradiente: $(grep -c '^  pvi ' demo.log) PVIs"
transcript demo.log

block "The lanes" "GWX_LANES" \
  "The lanes of the axis are drawn with their curve widenings by the German guidelines, and the carriageway between the outer edges is hatched."
lanes=$(on_layer LWPOLYLINE Fahrstreifen)
expect "lane edges drawn" "$lanes" 2
figure "$lanes lane edges on layer Fahrstreifen, $(on_layer HATCH Fahrbahn) hatch on layer Fahrbahn"
transcript demo.log

block "The terrain and the formation" "GWX_REB045IMPORT, IMPORTLANDXML" \
  "The natural ground comes from the REB file gelaende.reb: its DA045 points become points and the point group Gelaende, its DA058 triangles the TIN surface GE. The formation Planum comes from LandXML."
reb_points=$(dumped GRDX_TIN_SURFACE GE points)
reb_triangles=$(dumped GRDX_TIN_SURFACE GE triangles)
# The file's own count: DA058 records are one triangle each.
expect "triangles of GE" "$reb_triangles" "$(grep -c '^58' gelaende.reb)"
figure "GE: $reb_points points, $reb_triangles triangles, elevations $(dumped GRDX_TIN_SURFACE GE "minimum elevation") to" \
  "$(dumped GRDX_TIN_SURFACE GE "maximum elevation") m; $(said "Surface Planum imported" | sed 's/^Surface //; s/ imported//')"
transcript demo.log

block "The earthwork between them" "TINVOLUME, GWX_VOLUMES1" \
  "The earthwork between GE and Planum, as the civil host's volume surface Erdbau and by the prism method of REB 22.013 (report erdbau_22013.txt, null contours)."
figure "volume surface: $(said "Volume surface Erdbau" | sed 's/^Volume surface Erdbau: //; s/m3/m³/g; s/m2/m²/g')"
# The result row: upper and lower horizon, then areas, mass, fill (Damm) and cut (Einschnitt).
result=$(grep -E '^ +GE +Planum ' erdbau_22013.txt | tail -n 1)
read -r -a row <<< "$result"
figure "prism method: cut ${row[7]} m³, fill ${row[6]} m³, mass ${row[5]} m³ over ${row[2]} m²"
files erdbau_22013.txt
transcript demo.log

block "The terrain back to REB" "GWX_REB058EXPORT, GWX_REB045EXPORT, GWX_REBDA11EXPORT" \
  "The surface GE is written back as one REB file of points and triangles, its point group as DA045 points, and its triangles as the DA011 table of areas."
figure "gelaende_aus.reb: $(grep -c '^45' gelaende_aus.reb) DA045 and $(grep -c '^58' gelaende_aus.reb) DA058 records" \
  "(gelaende.reb: $(grep -c '^45' gelaende.reb) and $(grep -c '^58' gelaende.reb));" \
  "DA011: $(grep -cE '^ +[0-9]{8} ' gelaende_da11.txt) triangles, total area $(awk '$1 == "Summe" { print $3 }' gelaende_da11.txt) m²"
files gelaende_aus.reb gelaende_aus.d45 gelaende_da11.txt
transcript demo.log

block "The corridor and the standards check" "CORRIDOR, SUPERELEVATION, GWX_CHECKSTANDARD" \
  "A corridor along the axis and profile from corridor_reb.txt, the superelevation of superelevation.txt; the axis checked against the German category EKA 3."
figure "$(said "Corridor Ortsstraße") $(said "Superelevation of Achse K1" | sed 's/ 1 corridor rebuilt\.//')"
report=$(iconv -f latin1 -t utf-8 standards_report.txt)
failed=$(grep -c '^Nicht erfüllt' <<< "$report" || true)
checks=$(grep -c '^Prüfung ' <<< "$report" || true)
# The findings: the lines under each "Nicht erfüllt:" up to the blank line.
findings=$(awk '/^Nicht erfüllt/ { on = 1; next } /^[[:space:]]*\r?$/ { on = 0 } on { ++n } END { print n + 0 }' <<< "$report")
figure "standards check, EKA 3: $failed of $checks checks not fulfilled, $findings findings"
files standards_report.txt
transcript demo.log

block "The pavement by REB 21.003" "SAMPLELINES, GWX_REB21003" \
  "Sample lines every 20 m along the axis; the corridor's shapes Belag measured into the VOL list demo.vol from the drawing."
total=$(tr -d '\r' < demo.vol | awk '$1 == "Oberbau" && NF == 9 { t = $9; s = $2 } END { print t " m³ at station " s }')
figure "$(said "Sample-line group Querprofile" | sed 's/^Sample-line group Querprofile: //; s/\.$//') in the group Querprofile;" \
  "VOL list: Oberbau $total"
# Two lanes of 3.5 m by 0.5 m are 3.5 m²; the corridor reaches the sample lines 0 to 220 m.
expect_near "pavement of the VOL list" "${total%% *}" 770 0.0005
files demo.vol
transcript demo.log

block "The axis and the profile back to REB" "GWX_REB040EXPORT, GWX_REB021EXPORT" \
  "The axis and its profile are written out again as DA040 and DA021 files."
same() { if cmp -s "$1" "$2"; then echo "byte for byte $2"; else echo "differs from $2"; fi; }
figure "achse_aus.040 $(same achse_aus.040 achse.040); gradiente_aus.021 $(same gradiente_aus.021 gradiente.021)"
files achse_aus.040 gradiente_aus.021
transcript demo.log

block "The reports" "Report_Que, Report_GLS" \
  "The cross-section report of the natural ground along the sample lines and the longitudinal-section table of the axis (whose stations go into the corridor first), each as text, workbook and HTML page."
figure "cross sections: $(grep -c '^SL ' querprofile.txt) sample lines"
files querprofile.txt querprofile.xlsx querprofile.html laengsschnitt.txt laengsschnitt.xlsx laengsschnitt.html
transcript demo.log

block "The legend" "gwx_legendmanager" \
  "The legend of the template's symbols goes right of the road, its upper right corner at a picked point."
figure "$(on_layer INSERT 0) symbols and $(on_layer MTEXT LEGENDE) texts in a frame on layer LEGENDE"
files gwx_velm_legendenmanager.xml
transcript demo.log

block "The drawing saved and plotted" "DUMP, SAVEAS, PLOT" \
  "The drawing is listed, saved as a DXF file and plotted to SVG."
said "Plotted model space to $out/demo.svg" > /dev/null
figure "demo.dxf: $(grep -c ' owner C$' demo.log) entities in model space; demo.svg: $(grep -c '^<path\|^<text\|^<circle' demo.svg)" \
  "paths, texts and marks"
files demo.dxf demo.svg
transcript demo.log

block "The road's cross sections to DA066" "SAMPLELINES, GWX_REB066EXPORT" \
  "The axis gets sample lines every 20 m (reb66_example), and the sections of both surfaces along them are written as DA066 records (GE as code 1, Planum as code 2)."
"$build/bin/reb66_example" samplelines demo.dxf demo_qp.dxf "Achse K1" QP 20 15 > demo_qp.log 2>&1 ||
  { cat demo_qp.log >&2; fail "the sample lines were not made"; }
host demo_reb66.log --search-path "$here/../support" --search-path "$build/support" --search-path "$here" \
  "$here/demo_reb66.scr"
figure "$(grep -m1 '^DA066' demo_reb66.log)"
files demo_qp.dxf strasse.066
transcript demo_reb66.log
