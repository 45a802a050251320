#!/usr/bin/env bash
# Run by screenshot.sh on its virtual display: starts ZELVA, presses
# "Vykreslit", waits for the drawing and saves the window as OUTPUT_PNG.
set -euo pipefail
zelva=$1
output=$2

"$zelva" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
window=$(xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1)
# The draw button's middle, in the window's own coordinates.
xdotool mousemove --window "$window" 844 80 click 1
# Every example draws in well under a second; the window repaints after it.
sleep 3
import -window "$window" "$output"
