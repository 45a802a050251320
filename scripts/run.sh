#!/usr/bin/env bash
# Installs what building and running the window needs, if missing, builds
# zelva and zelva-render (which shares the window's libraries, so it adds
# little to the first build) and starts the window in a folder, where it
# reads its command files and writes its work file data.txt.
#   bash scripts/run.sh        in the demo folder build/demo/, filled from
#                              examples/ with what it lacks (demo-folder.sh):
#                              the first press of "Vykreslit" draws a tree
#   bash scripts/run.sh DIR    in DIR as it is ("." for the current folder)
# Without a display, run it under a virtual one: xvfb-run -a scripts/run.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The window preset's folder.
build=$root/build
[ $# -le 1 ] || { echo "usage: run.sh [DIR]" >&2; exit 2; }

"$root/scripts/install-deps.sh" window
(cd "$root" && cmake --preset window >/dev/null && cmake --build --preset window)

if [ $# -eq 1 ]; then
  folder=$1
  [ -d "$folder" ] || { echo "run.sh: no folder $folder" >&2; exit 2; }
else
  folder=$build/demo
  "$root/scripts/demo-folder.sh" "$folder"
fi
# The window works in its current directory.
cd "$folder"
exec "$build/app/zelva"
