#!/usr/bin/env bash
# "Save animation" on the page against zelva-render --animate: builds the
# renderer (Release) and the page, then times both on the tree example
# (its whole run, 100 frames) and the million-move example (200 frames) in
# each format, with their memory and the files' sizes
# (bench/web_animation.mjs). Timings are only as quiet as the machine: the
# load average is printed beside them.
# Usage: bench/web_animation.sh [ROUNDS]   (default 3)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=$root/build-bench
site=$root/dist/web

cmake --preset release -S "$root" -B "$build" >/dev/null
cmake --build "$build" -j2 --target zelva-render >/dev/null
bash "$root/scripts/web.sh" --build >/dev/null

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
node "$here/web_animation.mjs" "$site" "$build/tools/zelva-render/zelva-render" "$site/examples/million_moves.txt" "${1:-3}"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
