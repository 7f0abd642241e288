#!/usr/bin/env bash
# Triangle annotation of the example terrain and a depth grid of the formation, then a
# plot. Files land in <build>/examples-out/terrain/.
#   examples/terrain_annotation.sh [build]
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
if [ ! -x "$build/bin/pwhost" ]; then
  echo "pwhost is not built yet" >&2
  exit 1
fi
build=$(cd "$build" && pwd)
out="$build/examples-out/terrain"
rm -rf "$out"
mkdir -p "$out"
cp "$here"/data/gelaende.xml "$here"/data/planum.xml "$out"/
cd "$out"
"$build/bin/pwhost" --search-path "$here/../support" "$here/terrain_annotation.scr" > terrain_annotation.txt
echo "Plot with the triangle annotation: $out/terrain_annotation.svg"
echo "Drawing with the depth-number block: $out/terrain_annotation.dxf"
count=$(grep -c "^+" terrain_annotation.dxf || true)
echo "Depth numbers written: $count"
[ "$count" -gt 0 ]
