#!/usr/bin/env bash
# The main job once, as `make run` runs it, into a folder of its own: it ends well, its
# account is short and free of transcripts, it ends with the page's path, the figures
# the README gives are there, and the page links only files that exist (check_page.py).
#   examples/tests/example_job.sh BUILD
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
out=$build/example-job
account=$build/example-job.txt
rm -rf "$out"
fail() { echo "example_job: $*" >&2; exit 1; }

cd "$build"
VELM_EXAMPLES_OUT=$out "$here/../run.sh" "$build" > "$account" 2>&1 || { cat "$account"; fail "the job failed"; }
cat "$account"
lines=$(wc -l < "$account")
[ "$lines" -le 300 ] || fail "the account has $lines lines, more than a few hundred"
# Transcripts stay in their log files.
! grep -qE '^(Command: |Dialog |  [0-9]+ (button|edit|label) )' "$account" || fail "the account shows a transcript"
[ "$(tail -n 1 "$account")" = "example-job/index.html" ] || fail "the account does not end with the page's path"

# The account's figures wrap: read them from its text as one line. The text after PREFIX:
flat=$(tr -s ' \n' '  ' < "$account")
after() { printf '%s\n' "${flat#*"$1"}"; }
# The pavement: two lanes of 3.5 m by 0.5 m from station 0 to 220 m.
[ "$(after "VOL list: Oberbau " | cut -d' ' -f1)" = 770.000 ] || fail "the VOL list's total is not 770.000 m³"
# The ground above a plane at 100 m holds 2 m x 14400 m² more than above the formation at 102 m.
net=$(after "prism method: cut " | grep -o 'mass [0-9.]*' | head -n 1 | cut -d' ' -f2)
above100=$(after "from the REB files: mass " | cut -d' ' -f1)
awk -v a="$above100" -v b="$net" 'BEGIN { d = a - b - 2 * 14400; exit !(d < 0.002 && d > -0.002) }' ||
  fail "the mass above 100 m ($above100) is not that above the formation ($net) plus 28800 m³"
# DA066 keeps millimetres: the surfaces read back lie within half of one.
grep -q 'largest difference between the original and the imported surface: 0.000[0-5] m' <<< "$flat" ||
  fail "the DA066 round trip's largest difference is not within 0.0005 m"

/usr/bin/python3 "$here/check_page.py" "$out/index.html"
