#!/usr/bin/env bash
# The fuzz runner's summary against a stand-in target that answers as libFuzzer does:
# with -jobs each job writes fuzz-N.log in the current folder and the main process
# copies every job's log into its own output; a leak leaves a leak-* file.
#   fuzz/tests/run_test.sh RUNNER
set -uo pipefail
runner=${1:?runner}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/build/fuzz" "$scratch/seeds"
cat > "$scratch/build/fuzz/fake_target" <<'TARGET'
#!/usr/bin/env bash
jobs=0
prefix=
for a in "$@"; do
  case $a in
    -jobs=*) jobs=${a#-jobs=} ;;
    -artifact_prefix=*) prefix=${a#-artifact_prefix=} ;;
  esac
done
stats() { echo "stat::number_of_executed_units: $1"; }
if [ "$jobs" -gt 0 ]; then
  for ((j = 0; j < jobs; ++j)); do
    stats 1000 > "fuzz-$j.log"
    echo "================== Job $j exited with exit code 0 ============" >&2
    cat "fuzz-$j.log" >&2
  done
else
  stats 1000 >&2
fi
[ -n "${FAKE_LEAK:-}" ] && : > "${prefix}leak-0123abcd"
exit 0
TARGET
chmod +x "$scratch/build/fuzz/fake_target"
echo "fake_target|$scratch/seeds|" > "$scratch/build/fuzz/targets.txt"
fail=0
check() {  # name, expected summary, jobs, leak
  rm -rf "$scratch/build/fuzz/findings"
  local got
  got=$(FAKE_LEAK=$4 "$runner" "$scratch/build" 1 "$3" 2>&1 | tail -n 1)
  if [ "$got" != "$2" ]; then
    echo "$1: expected \"$2\", got \"$got\""
    fail=1
  fi
}
check "one job" "fake_target: 1000 runs, 0 finding(s), exit 0" 1 ""
check "three jobs" "fake_target: 3000 runs, 0 finding(s), exit 0" 3 ""
check "a leak" "fake_target: 1000 runs, 1 finding(s), exit 0" 1 1
check "a leak in a job" "fake_target: 2000 runs, 1 finding(s), exit 0" 2 1
exit $fail
