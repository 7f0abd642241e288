#!/usr/bin/env bash
# The volume procedure REB 21.003 on the embankment example, from the drawing and then
# from the control file the first run wrote. The files land in
# <build>/examples-out/volume/; the VOL lists are shown at the end.
#   examples/volume.sh [build]
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
if [ ! -x "$build/bin/pwhost" ]; then
  echo "pwhost is not built yet" >&2
  exit 1
fi
build=$(cd "$build" && pwd)
out="$build/examples-out/volume"
rm -rf "$out"
mkdir -p "$out"
cp "$here"/data/damm.txt "$here"/data/damm_boden.xml "$here"/data/damm_schuettung.xml "$out"/
cd "$out"
for script in volume_drawing volume_files; do
  "$build/bin/pwhost" --search-path "$here/../support" --search-path "$build/support" "$here/$script.scr" \
    > "$script.txt"
done
echo "From the drawing ($out/damm.vol):"
cat damm.vol
echo
echo "From the control file damm.13D ($out/damm_dateien.vol):"
cat damm_dateien.vol
echo "(the same figures, within the millimetres the REB files keep)"
