#!/usr/bin/env bash
# Runs the menu loader in pwhost and lists the host's menus.
#   examples/menu_loader.sh [build]; the transcript lands in <build>/examples-out/menu/.
source "$(dirname "$0")/lib.sh"
example_start menu "${1:-}"
host menu_loader.log --search-path "$here/../support" "$here/menu_loader.scr"

block "The kit's menu" "APPLOAD GWX_Loader, BrennicRibbon, MENUGROUPS" \
  "Loading the menu loader loads the kit's menu file GWX_Extension.cui as a menu group; BrennicRibbon unloads that group and loads it again; the host lists its menus."
expect "groups unloaded by BrennicRibbon" "$(grep -c '^Unloading\.\.\. GWX_EXTENSION -> OK' menu_loader.log)" 1
group=$(grep -m1 '^Menu group GWX_EXTENSION ' menu_loader.log) || fail "the menu group GWX_EXTENSION is not loaded"
items=$(grep -o ' = [A-Za-z0-9_]*\]' menu_loader.log | wc -l)
figure "${group%% from *}: ${group##*: }, $items items"
transcript menu_loader.log
