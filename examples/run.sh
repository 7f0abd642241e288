#!/usr/bin/env bash
# The main job on the bundled example data; called by `make run` with the build folder.
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
if [ ! -x "$build/bin/pwhost" ]; then
  echo "pwhost is not built yet" >&2
  exit 1
fi
exec "$build/bin/pwhost" --search-path "$here/../support" --search-path "$here" "$here/demo.scr"
