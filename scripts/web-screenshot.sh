#!/usr/bin/env bash
# Builds the web page and saves the README's pictures of it, in headless
# Chromium: doc/web.png, a first visit once "Vykreslit" has drawn the tree,
# doc/web-watch.png, the same run shown back at a move midway, with the
# turtle, its command highlighted and its panel, and doc/web-measure.png,
# the picture with the grid, a measure and the drawing in words.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" webtest
bash "$root/scripts/web.sh" --build
node "$root/web/screenshot.js" "$root/dist/web" "$root/doc/web.png" "$root/doc/web-watch.png" \
  "$root/doc/web-measure.png"
echo "web-screenshot.sh: wrote doc/web.png, doc/web-watch.png and doc/web-measure.png"
