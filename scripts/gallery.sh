#!/usr/bin/env bash
# Makes the README's gallery: a thumbnail doc/gallery/NAME.png of every
# example NAME.txt a demo folder gets (demo-folder.sh), the generated one
# included, drawn by zelva-render and scaled down, and the one animation,
# doc/gallery/tree.gif, the tree growing. Anyone can run it again:
#   bash scripts/gallery.sh [SIZE]       (default 240: 240 x 240 pixels)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The window preset's folder.
build=$root/build
size=${1:-240}
gallery=$root/doc/gallery

"$root/scripts/install-deps.sh" gallery
(cd "$root" && cmake --preset window >/dev/null && cmake --build --preset window --target zelva-render >/dev/null)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$root/scripts/demo-folder.sh" "$work/examples"
mkdir -p "$gallery"
rm -f "$gallery"/*.png
cd "$work"
for example in examples/*.txt; do
  name=$(basename "$example" .txt)
  [ "$name" != soubor ] || continue  # a copy of one of the others
  "$build/tools/zelva-render/zelva-render" --check --output "$name.png" "$example"
  # Without the time stamps, a thumbnail drawn again is the same file.
  convert "$name.png" -filter Lanczos -resize "${size}x${size}" -strip \
    -define png:exclude-chunks=date,time "$gallery/$name.png"
  echo "gallery: doc/gallery/$name.png"
done
# Whole size: an animation scaled down would lose its exact colours.
"$build/tools/zelva-render/zelva-render" --animate "$gallery/tree.gif" --frames 60 --frame-time 8 \
  --turtle --start-frame examples/tree.txt
echo "gallery: doc/gallery/tree.gif"
