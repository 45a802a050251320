#!/usr/bin/env bash
# Makes doc/screenshot.png: the window after one press of "Vykreslit" on an
# example command file, on a virtual display. Anyone can run it again:
#   bash scripts/screenshot.sh [COMMAND_FILE] [OUTPUT_PNG]
# (default examples/spiral.txt and doc/screenshot.png).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZELVA_BUILD_DIR:-$root/build}
example=$(realpath "${1:-$root/examples/spiral.txt}")
output=$(realpath -m "${2:-$root/doc/screenshot.png}")

"$root/scripts/install-deps.sh" screenshot
cmake --preset window -S "$root" -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)" --target zelva >/dev/null

# The window works in its current directory: a scratch one whose
# "soubor.txt", the name the window starts with, is the example.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$example" "$work/soubor.txt"
mkdir -p "$(dirname "$output")"
cd "$work"
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$root/scripts/screenshot-window.sh" "$build/app/zelva" "$output"
echo "screenshot: $output"
