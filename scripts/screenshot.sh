#!/usr/bin/env bash
# Makes doc/screenshot.png: the window after one press of "Vykreslit", on a
# virtual display. Anyone can run it again:
#   bash scripts/screenshot.sh [COMMAND_FILE] [OUTPUT_PNG]
# By default it draws what a first run draws: the window in a demo folder
# set up as run.sh sets one up; given a command file, it draws that.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The window preset's folder.
build=$root/build
example=${1:+$(realpath "$1")}
output=$(realpath -m "${2:-$root/doc/screenshot.png}")

"$root/scripts/install-deps.sh" screenshot
(cd "$root" && cmake --preset window >/dev/null && cmake --build --preset window --target zelva >/dev/null)

# The window works in its current directory: a scratch one whose
# "soubor.txt", the name the window starts with, is the demo or the example.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -n "$example" ]; then
  cp "$example" "$work/soubor.txt"
else
  "$root/scripts/demo-folder.sh" "$work"
fi
mkdir -p "$(dirname "$output")"
cd "$work"
xvfb-run -a -s "-noreset -screen 0 1280x1024x24" bash "$root/scripts/screenshot-window.sh" "$build/app/zelva" "$output"
echo "screenshot: $output"
