# What the example scripts share (sourced, not run): where the build, the data and the
# outputs are, pwhost with its whole transcript in a log file beside the outputs, and
# the short account every script prints, a block a step: what the step did, the kit's
# commands, the figures read from what it wrote, the files and the transcript.
#
# VELM_EXAMPLES_OUT  the output root (default <build>/examples-out)
# VELM_EXAMPLE_DATA  the folder of the example data (default examples/data)
# VELM_MANIFEST      when set, every block, figure and file is added to this list too;
#                    the main job makes its page from it
set -Eeuo pipefail

examples_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
example_name=${0##*/}
started_in=$PWD
data=${VELM_EXAMPLE_DATA:-$examples_dir/data}
current_block=
trap 'echo "$example_name stopped at line $LINENO: $BASH_COMMAND" >&2' ERR

fail() {
  echo "$example_name: $*" >&2
  exit 1
}

# example_start SUBFOLDER [BUILD] [fresh]: sets here, build, root and out (root/SUBFOLDER,
# made when missing, emptied first when fresh) and changes into out.
example_start() {
  here=$examples_dir
  build=${2:-build}
  [ -x "$build/bin/pwhost" ] || fail "pwhost is not built yet (make build)"
  build=$(cd "$build" && pwd)
  root=${VELM_EXAMPLES_OUT:-$build/examples-out}
  mkdir -p "$root"
  root=$(cd "$root" && pwd)
  out=$root${1:+/$1}
  if [ "${3:-}" = fresh ] && [ -n "$1" ]; then rm -rf "$out"; fi
  mkdir -p "$out"
  cd "$out"
}

# example_with_reb_file SUBFOLDER BUILD FILE: example_start with a fresh SUBFOLDER that
# holds FILE as input.reb, the English resource library in english/ and the temporary
# folder tmp/ (TMPDIR) for the interchange files of surfaces.
example_with_reb_file() {
  [ -r "$3" ] || fail "no REB file at $3"
  input=$(cd "$(dirname "$3")" && pwd)/$(basename "$3")
  example_start "$1" "$2" fresh
  mkdir -p english tmp
  ln -s "$build/support/GWX_REBRes.so" english/
  cp "$input" input.reb
  export TMPDIR="$out/tmp"
}

# A path as the caller typed it would be: below the folder the script was started in,
# relative to it.
shown() {
  case $1 in
    "$started_in"/*) printf '%s\n' "${1#"$started_in"/}" ;;
    *) printf '%s\n' "$1" ;;
  esac
}

manifest() {
  if [ -n "${VELM_MANIFEST:-}" ]; then
    local IFS=$'\t'
    printf '%s\n' "$*" >> "$VELM_MANIFEST"
  fi
}

# host LOG ARGUMENT...: pwhost with ARGUMENTs, its transcript in LOG. When it stops with
# an error, the last lines of the transcript are shown and the script ends.
host() {
  local log=$1 status=0
  shift
  "$build/bin/pwhost" "$@" > "$log" 2>&1 || status=$?
  if [ "$status" != 0 ]; then
    {
      echo "pwhost stopped with exit status $status; the last lines of $(shown "$out/$log"):"
      tail -n 15 "$log" | sed 's/^/    /'
    } >&2
    exit 1
  fi
}

# wrapped TEXT [INDENT]: TEXT folded to the account's width, its first line indented by
# three blanks, the others by INDENT (five blanks).
wrapped() {
  printf '%s\n' "$1" | fold -s -w 94 | sed "s/ *\$//; 1s/^/   /; 2,\$s/^/${2:-     }/"
}

# block TITLE COMMANDS SENTENCE: starts the account of a step.
block() {
  current_block=$1
  echo
  echo "== $1"
  wrapped "$3" "   "
  wrapped "commands: $2" "       "
  manifest block "$1" "$2" "$3"
}

# figure TEXT: a figure of the current step, read from what it wrote.
figure() {
  set -- "${*//$'\r'/}"
  wrapped "$1"
  manifest figure "$current_block" "$1"
}

# listed KIND NAME...: files in out the step wrote, added to the list; each must be
# there and not empty.
listed() {
  local kind=$1 f
  shift
  for f; do
    [ -s "$out/$f" ] || fail "$f was not written (in $out)"
    manifest "$kind" "$current_block" "$out/$f"
  done
}

# files NAME...: the files the step wrote into out.
files() {
  listed file "$@"
  wrapped "files in $(shown "$out")/: $*" "       "
}

# transcript NAME...: the step's whole pwhost transcripts in out.
transcript() {
  listed transcript "$@"
  local shown_out
  shown_out=$(shown "$out")
  wrapped "transcript: ${*/#/$shown_out/}" "       "
}

# expect WHAT ACTUAL EXPECTED: a figure the README gives; the script fails when it differs.
expect() {
  [ "$2" = "$3" ] || fail "$1 is $2, not $3"
}

# expect_near WHAT ACTUAL EXPECTED TOLERANCE: numbers that may differ by TOLERANCE.
expect_near() {
  awk -v a="$2" -v b="$3" -v t="$4" 'BEGIN { d = a - b; if (d < 0) d = -d; exit !(a != "" && d <= t) }' ||
    fail "$1 is $2, not $3 (within $4)"
}
