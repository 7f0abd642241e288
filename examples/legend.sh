#!/usr/bin/env bash
# The legend manager on the example road: a legend of three rows is defined in its
# dialog, inserted, read back from a pick on its frame, saved and plotted.
# Usage: examples/legend.sh [build folder]; the files land in <build>/examples-out/legend/.
source "$(dirname "$0")/lib.sh"
example_start legend "${1:-}"
# The legend file starts empty; the command writes the three rows back into it.
cp "$here/../support/wq_legend.xml" gwx_velm_legendenmanager.xml
rm -f legende.dxf legende.svg
host legend.log --search-path "$out" --search-path "$here/../support" --load gwx_legend "$here/legend.scr"

block "A legend of three rows" "gwx_legendmanager, gwx_legendread" \
  "Three rows are typed into the legend dialog (tree, manhole, street lamp), the legend is inserted right of the road and read back from a pick on its frame."
read_back=$(sed -n '/^Command: gwx_legendread/,/^Command: SAVEAS/p' legend.log)
rows=$(grep -c '^  RE85 ' <<< "$read_back" || true)
expect "rows read back" "$rows" 3
expect "the rows' blocks" "$(awk -F ' [|] ' '/^  RE85 / { printf "%s%s", n++ ? ", " : "", substr($1, 3) }' <<< "$read_back")" "RE85 Baum, RE85 Schacht, RE85 Leuchte"
# The file the dialog wrote back holds the same three rows.
expect "rows in the legend file" "$(grep -c 'RE85 ' gwx_velm_legendenmanager.xml)" 3
figure "$(grep -m1 '^Legende mit' <<< "$read_back" | sed 's/:$//'): $(awk -F ' [|] ' '/^  RE85 / { printf "%s%s", n++ ? ", " : "", $3 }' <<< "$read_back")"
files gwx_velm_legendenmanager.xml legende.dxf legende.svg
transcript legend.log
