#!/usr/bin/env bash
# The standards check of the example road, once the build is done:
#   examples/standards_check.sh [build]
# writes <build>/examples-out/standards/standards_report.txt and standards.dxf.
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
if [ ! -x "$build/bin/pwhost" ]; then
  echo "pwhost is not built yet" >&2
  exit 1
fi
build=$(cd "$build" && pwd)
out="$build/examples-out/standards"
mkdir -p "$out"
rm -f "$out/standards_report.txt"
cp "$here/corridor.txt" "$here/superelevation.txt" "$out"/
cd "$out"
"$build/bin/pwhost" --search-path "$here/../support" --load grdxuiland --load netwrapper --load GWX_Lanes \
  "$here/standards_check.scr"
echo
echo "Report written to $out/standards_report.txt"
# The findings name their stations as kilometre + metres.
grep -q "Station=0+" "$out/standards_report.txt"
