#!/usr/bin/env bash
# The three reports of the example road in every form: runs reports.scr in pwhost and
# writes the point report, the cross-section report and the longitudinal-section table
# as text, workbook and HTML files to <build>/examples-out/reports/. Each workbook is
# opened with an independent reader and each HTML page parsed, when the readers are
# installed.
#   examples/reports.sh [build]
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
if [ ! -x "$build/bin/pwhost" ]; then
  echo "pwhost is not built yet" >&2
  exit 1
fi
build=$(cd "$build" && pwd)
out="$build/examples-out/reports"
rm -rf "$out"
mkdir -p "$out"
cp "$here"/data/* "$here"/corridor_reb.txt "$out"/
cd "$out"
"$build/bin/pwhost" --search-path "$here/../support" --search-path "$build/support" "$here/reports.scr" \
  > transcript.txt

for base in punktbericht querprofilbericht laengsschnitt-tabelle; do
  for ext in txt xlsx html; do
    [ -s "$base.$ext" ] || { echo "$base.$ext was not written (see $out/transcript.txt)" >&2; exit 1; }
  done
  if /usr/bin/python3 -c 'import openpyxl' 2>/dev/null; then
    /usr/bin/python3 -c "import openpyxl, sys; openpyxl.load_workbook(sys.argv[1])" "$base.xlsx"
  fi
  /usr/bin/python3 -c "import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])" "$base.html"
done
echo "Reports written to $out:"
ls "$out" | grep -E '^(punktbericht|querprofilbericht|laengsschnitt-tabelle)\.' | sed 's/^/  /'
