#!/usr/bin/env bash
# Runs the menu loader in pwhost and lists the host's menus.
#   examples/menu_loader.sh [build]
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
if [ ! -x "$build/bin/pwhost" ]; then
  echo "pwhost is not built yet" >&2
  exit 1
fi
"$build/bin/pwhost" --search-path "$here/../support" "$here/menu_loader.scr"
