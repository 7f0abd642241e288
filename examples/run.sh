#!/usr/bin/env bash
# The main job on the bundled example data; called by `make run` with the build folder.
# Every example script runs in turn and prints a short block a step (what it did, the
# kit's commands, its figures, the files it wrote and the transcript beside them); the
# first that fails stops the job with the last lines of its transcript and a non-zero
# exit. At the end a page, <output root>/index.html, shows the plots and links every
# file the job wrote. VELM_EXAMPLES_OUT and VELM_EXAMPLE_DATA (see lib.sh) choose
# another output root and data folder.
set -Euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
[ -x "$build/bin/pwhost" ] || { echo "pwhost is not built yet (make build)" >&2; exit 1; }
build=$(cd "$build" && pwd)
export VELM_EXAMPLES_OUT=${VELM_EXAMPLES_OUT:-$build/examples-out}
mkdir -p "$VELM_EXAMPLES_OUT"
VELM_EXAMPLES_OUT=$(cd "$VELM_EXAMPLES_OUT" && pwd)
export VELM_MANIFEST=$VELM_EXAMPLES_OUT/manifest.tsv
page=$VELM_EXAMPLES_OUT/index.html
rm -f "$page"
: > "$VELM_MANIFEST"
data=${VELM_EXAMPLE_DATA:-$here/data}

shown=$VELM_EXAMPLES_OUT
case $shown in "$PWD"/*) shown=${shown#"$PWD"/} ;; esac
echo "The example job: the kit's commands on the example road and its data."
echo "Each step's whole transcript is in the log file it names; the files are in $shown/."

# Each step: an example script and its arguments after the build folder (DATA/ stands
# for the data folder).
steps=(
  "demo.sh"
  "lanes.sh"
  "slope_hatch.sh"
  "legend.sh"
  "reports.sh"
  "standards_check.sh"
  "volume.sh"
  "reb_surface.sh DATA/gelaende.reb"
  "prism_volumes.sh DATA/gelaende.reb 100.000"
  "reb_round_trip.sh"
  "reb66_round_trip.sh"
  "terrain_annotation.sh"
  "menu_loader.sh"
)
for step in "${steps[@]}"; do
  read -r -a words <<< "$step"
  words=("${words[@]/#DATA\//$data/}")
  status=0
  "$here/${words[0]}" "$build" "${words[@]:1}" || status=$?
  if [ "$status" != 0 ]; then
    echo >&2
    echo "The example job stopped in examples/${words[0]} (exit status $status); the steps after it did not run." >&2
    exit 1
  fi
done

/usr/bin/python3 "$here/page.py" "$VELM_MANIFEST" "$page"
echo
echo "The plots, and every report, REB file, workbook and drawing of this run, on one page:"
case $page in "$PWD"/*) echo "${page#"$PWD"/}" ;; *) echo "$page" ;; esac
