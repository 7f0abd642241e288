#!/usr/bin/env bash
# The legend manager on the example road: a legend of three rows is defined in its
# dialog, inserted, read back from a pick on its frame, saved and plotted.
# Usage: examples/legend.sh [build folder]; the files land in <build>/examples-out/legend/.
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
if [ ! -x "$build/bin/pwhost" ]; then
  echo "pwhost is not built yet" >&2
  exit 1
fi
build=$(cd "$build" && pwd)
out="$build/examples-out/legend"
mkdir -p "$out"
cd "$out"
# The legend file starts empty; the command writes the three rows back into it.
cp "$here/../support/wq_legend.xml" gwx_velm_legendenmanager.xml
rm -f legende.dxf legende.svg
"$build/bin/pwhost" --search-path "$out" --search-path "$here/../support" --load gwx_legend \
  "$here/legend.scr" > legend.log
sed -n '/^Command: gwx_legendread/,/^Command: SAVEAS/p' legend.log | grep -v '^Command: SAVEAS'
echo
echo "Legend file: $out/gwx_velm_legendenmanager.xml"
echo "Drawing: $out/legende.dxf, plot: $out/legende.svg (transcript: legend.log)"
