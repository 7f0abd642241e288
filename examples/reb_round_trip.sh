#!/usr/bin/env bash
# The REB round trip: imports the example road axis (DA040 and DA050, by its tangent
# polygon and element by element) and the example profile (DA021) into a new drawing,
# saves it, opens it again and exports everything; then compares what went out with
# what came in. The files land in <build>/examples-out/round-trip/.
#   examples/reb_round_trip.sh [build]
source "$(dirname "$0")/lib.sh"
example_start round-trip "${1:-}" fresh
cp "$data"/achse.040 "$data"/achse.050 "$data"/gradiente.021 .
host transcript.txt --search-path "$here/../support" --search-path "$build/support" "$here/reb_round_trip.scr"

# Numbers of the fixed columns compared field by field: first and last column, the
# implied decimals and the tolerance in the field's unit (m, gon for directions). An
# axis rebuilt from its tangent polygon may differ in the last written millimetre.
compare() {
  awk -v fields="$3" -v a="$1" -v b="$2" 'BEGIN {
      n = split(fields, f, " ")
      line = 0; bad = 0
      while ((getline x < a) > 0) {
        ++line
        if ((getline y < b) <= 0) { print b ": line " line " missing"; bad = 1; break }
        sub(/\r$/, "", x); sub(/\r$/, "", y)
        if (substr(x, 1, 5) != substr(y, 1, 5)) { print b ": line " line " has another head"; bad = 1 }
        for (i = 1; i <= n; i += 4) {
          from = f[i]; len = f[i + 1] - f[i] + 1
          u = substr(x, from, len) / 10 ^ f[i + 2]; v = substr(y, from, len) / 10 ^ f[i + 2]
          if (u - v > f[i + 3] || v - u > f[i + 3]) {
            print b ": line " line ", columns " f[i] "-" f[i + 1] ": " u " against " v; bad = 1
          }
        }
      }
      if ((getline y < b) > 0) { print b ": more lines than " a; bad = 1 }
      exit bad
    }'
}
f040="6 15 3 0.0011 16 23 3 0.0011 24 35 4 0.0011 36 44 3 0.0011 45 56 7 0.0001 57 68 3 0.0011 69 80 3 0.0011"
f050="7 18 3 0.0011 19 30 3 0.0011 31 40 3 0.0011 41 50 3 0.0011 51 60 3 0.0011 61 70 3 0.0011 71 80 7 0.0001"
status=0
cmp achse.040 achse_se.040 || status=1
cmp achse.050 achse_se.050 || status=1
cmp gradiente.021 gradiente_aus.021 || status=1
compare achse.040 achse_pi.040 "$f040" || status=1
compare achse.050 achse_pi.050 "$f050" || status=1
[ "$status" = 0 ] || fail "the files differ (see above; the session is in $out/transcript.txt)"
block "The REB round trip" "GWX_REB040IMPORT, GWX_REB050IMPORT, GWX_REB021IMPORT, GWX_REB040EXPORT, GWX_REB050EXPORT, GWX_REB021EXPORT" \
  "The example axis from DA040 and DA050 in both draw modes and its profile from DA021 into a new drawing, saved, opened again and written out again."
figure "every file came back out as it went in: the element-by-element axes and the profile byte for byte," \
  "the axes rebuilt from their tangent polygon within the last written millimetre"
files rundgang.dxf achse_se.040 achse_pi.040 achse_se.050 achse_pi.050 gradiente_aus.021
transcript transcript.txt
