#!/usr/bin/env bash
# Builds the web page and saves the README's pictures of it, in headless
# Chromium: doc/web.png, a first visit once "Vykreslit" has drawn the tree,
# doc/web-watch.png, the same run shown back at a move midway, with the
# turtle, its command highlighted and its panel; doc/web-measure.png, the
# picture with the grid, a measure and the drawing in words; and
# doc/web-exercise.png, an exercise's attempt compared with its target,
# which it departs from.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" webtest
bash "$root/scripts/web.sh" --build
node "$root/web/screenshot.js" "$root/dist/web" "$root/doc/web.png" "$root/doc/web-watch.png" \
  "$root/doc/web-measure.png"
node "$root/web/exercise_screenshot.js" "$root/dist/web" "$root/doc/web-exercise.png"
echo "web-screenshot.sh: wrote doc/web.png, doc/web-watch.png, doc/web-measure.png and doc/web-exercise.png"
