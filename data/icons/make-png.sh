#!/bin/sh
# Renders zelva.svg into the PNG icons beside it, one folder per size as the
# icon theme lays them out. Run it after changing the SVG and commit both.
# Needs rsvg-convert (Debian: librsvg2-bin).
set -eu
cd "$(dirname "$0")"
for size in 48 64 128 256; do
  mkdir -p "${size}x${size}"
  rsvg-convert --width="$size" --height="$size" --output="${size}x${size}/zelva.png" zelva.svg
done
