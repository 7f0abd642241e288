#!/usr/bin/env bash
# The three reports of the example road in every form: runs reports.scr in pwhost and
# writes the point report, the cross-section report and the longitudinal-section table
# as text, workbook and HTML files to <build>/examples-out/reports/. Each workbook is
# opened with an independent reader and each HTML page parsed, when the readers are
# installed.
#   examples/reports.sh [build]
source "$(dirname "$0")/lib.sh"
example_start reports "${1:-}" fresh
cp "$data"/* "$here"/corridor_reb.txt .
host transcript.txt --search-path "$here/../support" --search-path "$build/support" "$here/reports.scr"

for base in punktbericht querprofilbericht laengsschnitt-tabelle; do
  for ext in txt xlsx html; do
    [ -s "$base.$ext" ] || fail "$base.$ext was not written (see $out/transcript.txt)"
  done
  if /usr/bin/python3 -c 'import openpyxl' 2>/dev/null; then
    /usr/bin/python3 -c "import openpyxl, sys; openpyxl.load_workbook(sys.argv[1])" "$base.xlsx"
  fi
  /usr/bin/python3 -c "import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])" "$base.html"
done
block "The three reports in every form" "Report_Points, Report_Que, Report_GLS" \
  "The point report of the survey points, the cross-section report of the natural ground along sample lines every 20 m and the longitudinal-section table of the axis, each as text, workbook and HTML page; every workbook opened by an independent reader, every page parsed."
# vermessung.txt holds one survey point a line; each is listed with station and offset.
# P1 lies at easting 12 m, 4.2 m left of the axis's first straight along the x axis.
points=$(grep -vc '^#' vermessung.txt)
expect "points in the point report" "$(grep -c ' Achse K1 ' punktbericht.txt)" "$points"
expect "station and offset of P1" "$(tr -d '\r' < punktbericht.txt | awk '$5 == "P1" { print $(NF-1), $NF }')" "0+012.000 -4.200"
# 0 to 240 m every 20 m are 13 sample lines.
expect "sample lines in the cross-section report" "$(grep -c '^SL ' querprofilbericht.txt)" 13
figure "$points survey points with station and offset (P1 at $(tr -d '\r' < punktbericht.txt | awk '$5 == "P1" { print $(NF-1) ", " $NF }') m);" \
  "13 sample lines in the cross-section report;" \
  "$(ls -1 punktbericht.* querprofilbericht.* laengsschnitt-tabelle.* | wc -l) files"
files punktbericht.txt punktbericht.xlsx punktbericht.html querprofilbericht.txt querprofilbericht.xlsx \
  querprofilbericht.html laengsschnitt-tabelle.txt laengsschnitt-tabelle.xlsx laengsschnitt-tabelle.html
transcript transcript.txt
