#!/usr/bin/env bash
# The standards check of the example road, once the build is done:
#   examples/standards_check.sh [build]
# writes <build>/examples-out/standards/standards_report.txt and standards.dxf.
source "$(dirname "$0")/lib.sh"
example_start standards "${1:-}"
rm -f standards_report.txt standards.dxf
cp "$here/corridor.txt" "$here/superelevation.txt" .
host standards_check.log --search-path "$here/../support" --load grdxuiland --load netwrapper --load GWX_Lanes \
  "$here/standards_check.scr"

block "The standards check" "CORRIDOR, SUPERELEVATION, GWX_CHECKSTANDARD" \
  "The example corridor with its superelevation; the axis Achse K1 put into the German category EKA 3 at 80 km/h and its plan, profile and pavement cross falls checked."
report=$(iconv -f latin1 -t utf-8 standards_report.txt)
grep -q '^Kategorie: EKA 3' <<< "$report" || fail "the report names no category EKA 3"
grep -q '^Entwurfsgeschwindigkeit: 80' <<< "$report" || fail "the report names no design speed of 80 km/h"
# The findings name their stations as kilometre + metres.
grep -q 'Station=0+' <<< "$report" || fail "no finding names its station as kilometre + metres"
# The straights of 60 m and 50 m are shorter than the 400 m EKA 3 asks between curves.
grep -q 'Gerade  *Station=0+000.000  *L=60.000' <<< "$report" || fail "the straight at 0+000 is not found too short"
failed=$(grep -c '^Nicht erfüllt' <<< "$report" || true)
checks=$(grep -c '^Prüfung ' <<< "$report" || true)
findings=$(awk '/^Nicht erfüllt/ { on = 1; next } /^[[:space:]]*\r?$/ { on = 0 } on { ++n } END { print n + 0 }' <<< "$report")
figure "$failed of $checks checks not fulfilled, $findings findings; e.g. $(grep -m1 'Station=0+' <<< "$report" | xargs)"
files standards_report.txt standards.dxf
transcript standards_check.log
