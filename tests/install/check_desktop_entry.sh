#!/usr/bin/env bash
# The installed desktop entry is valid, without even a hint, and what it
# starts and shows is installed beside it: the launcher it runs and the icon
# it names. Exec names the launcher by its full path under PREFIX, where it
# was installed, whatever prefix the build was configured for.
# usage: check_desktop_entry.sh PREFIX
set -euo pipefail
prefix=$1
source "$(dirname "$0")/exec_program.sh"
command -v desktop-file-validate >/dev/null || {
  echo "SKIP: desktop-file-validate is not installed (Debian: desktop-file-utils)"
  exit 77
}
status=0
fail() {
  echo "FAIL: $*"
  status=1
}

entries=("$prefix"/share/applications/*.desktop)
[ ${#entries[@]} -eq 1 ] && [ -f "${entries[0]}" ] || {
  echo "FAIL: not exactly one desktop entry: ${entries[*]}"
  exit 1
}
entry=${entries[0]}

# Hints too: an entry in two main categories, for one, shows in two menus.
report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate rejects it"
[ -z "$report" ] || fail "desktop-file-validate:"$'\n'"$report"

# The value of a key in the [Desktop Entry] group.
value() { sed -n '/^\[Desktop Entry\]/,/^\[/{s/^'"$1"'=//p}' "$entry"; }

program=$(exec_program "$entry")
[[ $program == "$prefix"/* ]] && [ -f "$program" ] && [ -x "$program" ] ||
  fail "Exec runs \"$program\" ($(value Exec)), which is not a program installed under $prefix"
icon=$(value Icon)
[ -n "$icon" ] && [ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] ||
  fail "Icon names \"$icon\", which is not installed in the hicolor theme"

[ $status -eq 0 ] && echo "$(basename "$entry") is valid and starts $program"
exit $status
