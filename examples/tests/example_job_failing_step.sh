#!/usr/bin/env bash
# A step of the main job that fails stops it: the axis file of the example data is
# broken, so the first step's import refuses it. The job ends with a non-zero status,
# shows the last lines of that step's transcript and runs no later step; no page is
# written.
#   examples/tests/example_job_failing_step.sh BUILD
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
out=$build/example-job-failing
account=$build/example-job-failing.txt
rm -rf "$out" "$out-data"
fail() { echo "example_job_failing_step: $*" >&2; exit 1; }
cp -r "$here/../data" "$out-data"
printf '40 kein Achsensatz\r\n' > "$out-data/achse.040"

status=0
VELM_EXAMPLES_OUT=$out VELM_EXAMPLE_DATA=$out-data "$here/../run.sh" "$build" > "$account" 2>&1 || status=$?
cat "$account"
[ "$status" != 0 ] || fail "the job ended well with a broken axis file"
grep -q '^pwhost stopped with exit status 1; the last lines of .*/demo.log:' "$account" ||
  fail "the transcript's last lines are not shown"
grep -q 'Syntaxfehler in Zeile 1 (Datei achse.040)' "$account" || fail "the import's error is not among them"
grep -q '^The example job stopped in examples/demo.sh' "$account" || fail "the stopping step is not named"
! grep -q '^== The lanes' "$account" || fail "a later step ran"
[ ! -e "$out/index.html" ] || fail "a page was written"
