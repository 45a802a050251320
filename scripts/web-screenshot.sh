#!/usr/bin/env bash
# Builds the web page and saves doc/web.png, the README's picture of it: a
# first visit in headless Chromium once "Vykreslit" has drawn the tree.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" webtest
bash "$root/scripts/web.sh" --build
node "$root/web/screenshot.js" "$root/dist/web" "$root/doc/web.png"
echo "web-screenshot.sh: wrote doc/web.png"
