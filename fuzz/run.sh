#!/usr/bin/env bash
# Runs every fuzz target of a libFuzzer build for a while; called by `make fuzz`.
#   fuzz/run.sh BUILD [SECONDS] [JOBS] [PATTERN]
# PATTERN (an extended regular expression) picks targets by name; all when missing.
# Each target starts from its seeds in fuzz/corpus/<target> and the reference files the
# build lists for it; what it finds new goes to BUILD/fuzz/corpus/<target>, crashes to
# BUILD/fuzz/findings/<target>. A summary line per target ends the run: the inputs run and the
# findings (crashes, time-outs, running out of memory, leaks).
set -uo pipefail
build=$(cd "${1:?build folder}" && pwd)
seconds=${2:-60}
jobs=${3:-1}
pattern=${4:-.}
list="$build/fuzz/targets.txt"
[ -f "$list" ] || { echo "no fuzz targets in $build" >&2; exit 1; }
status=0
while IFS='|' read -r target seeds extra; do
  [ -n "$target" ] || continue
  [[ "$target" =~ $pattern ]] || continue
  work="$build/fuzz/corpus/$target"
  findings="$build/fuzz/findings/$target"
  mkdir -p "$work" "$findings"
  inputs=("$work" "$seeds")
  # libFuzzer reads folders: reference files join the working corpus.
  IFS=',' read -ra more <<< "$extra"
  for f in "${more[@]}"; do [ -f "$f" ] && cp -f "$f" "$work/"; done
  log="$build/fuzz/$target.log"
  parallel=()
  [ "$jobs" -gt 1 ] && parallel=(-jobs="$jobs" -workers="$jobs")
  rm -f "$findings"/fuzz-*.log
  # Jobs write their logs into the current folder: the target's findings folder.
  (cd "$findings" && TMPDIR="$findings" "$build/fuzz/$target" -max_total_time="$seconds" "${parallel[@]}" \
    -max_len=65536 -rss_limit_mb=2048 -timeout=20 -artifact_prefix="$findings/" -print_final_stats=1 \
    "${inputs[@]}") > "$log" 2>&1
  rc=$?
  # With several jobs each writes its own log, and the main log holds a copy of every
  # one of them: the runs are counted in the jobs' logs alone.
  if [ "$jobs" -gt 1 ]; then counted=("$findings"/fuzz-*.log); else counted=("$log"); fi
  runs=$(cat "${counted[@]}" 2>/dev/null | grep "stat::number_of_executed_units" | awk '{s+=$2} END {print s+0}')
  crashes=$(find "$findings" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'timeout-*' -o -name 'oom-*' \
    -o -name 'leak-*' \) | wc -l)
  echo "$target: $runs runs, $crashes finding(s), exit $rc"
  [ "$crashes" -eq 0 ] || status=1
done < "$list"
exit $status
