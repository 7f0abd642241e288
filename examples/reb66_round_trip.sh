#!/usr/bin/env bash
# Cross sections to DA066 and back: the sections of the example terrain's two surfaces
# along the sample lines of a road axis are written to a DA066 file, the file is read
# into a fresh drawing holding only the axis, and the surfaces' elevations at every
# written point are compared. Usage: examples/reb66_round_trip.sh [build folder]
# The files land in <build>/examples-out/reb66/.
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
if [ ! -x "$build/bin/pwhost" ] || [ ! -x "$build/bin/reb66_example" ]; then
  echo "pwhost and reb66_example are not built yet" >&2
  exit 1
fi
build=$(cd "$build" && pwd)
out="$build/examples-out/reb66"
mkdir -p "$out"
cp "$here"/data/*.xml "$out"/
cd "$out"
rm -f querprofile.066 DA66querprofileSURF*.TXT
host() {
  "$build/bin/pwhost" --search-path "$here/../support" --search-path "$build/support" --search-path "$here" "$@"
}
"$build/bin/reb66_example" axis achse.dxf
host "$here/reb66_export.scr"
host "$here/reb66_import.scr"
echo
"$build/bin/reb66_example" check querprofil_original.dxf querprofil_import.dxf querprofile.066 1=Gelaende 2=Planum
echo
echo "DA066 file: $out/querprofile.066"
echo "Drawings: $out/querprofil_original.dxf, $out/querprofil_import.dxf (plot: querprofil_import.svg)"
