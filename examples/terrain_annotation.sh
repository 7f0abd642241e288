#!/usr/bin/env bash
# Triangle annotation of the example terrain and a depth grid of the formation, then a
# plot. Files land in <build>/examples-out/terrain/.
#   examples/terrain_annotation.sh [build]
source "$(dirname "$0")/lib.sh"
example_start terrain "${1:-}" fresh
cp "$data"/gelaende.xml "$data"/planum.xml .
host terrain_annotation.txt --search-path "$here/../support" "$here/terrain_annotation.scr"

block "Terrain annotation and depth numbers" "DTMTRIANGLEANNOTATION, DTMDEPTH" \
  "The terrain's triangles get numbers and their corners number and elevation, drawn whenever the surface is plotted; a grid of depth numbers of the formation is written as one block."
count=$(grep -c '^+' terrain_annotation.dxf || true)
[ "$count" -gt 0 ] || fail "no depth numbers were written"
# The formation is level at +102.00 m: every number reads so.
expect "depth numbers other than +102.0000" "$(grep '^+' terrain_annotation.dxf | grep -vc '^+102\.0000$' || true)" 0
triangles=$(grep -o '<text[^>]*>[0-9]*</text>' terrain_annotation.svg | wc -l)
[ "$triangles" -gt 0 ] || fail "the plot shows no triangle numbers"
figure "$count depth numbers, each +102.0000 (the formation is level); $triangles numbers drawn by the" \
  "annotation in the plot"
files terrain_annotation.dxf terrain_annotation.svg
transcript terrain_annotation.txt
