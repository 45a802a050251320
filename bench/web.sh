#!/usr/bin/env bash
# The web page's speed against the native renderer: builds zelva-render
# (Release) and the page, then times the million-move example in both,
# alternating, in headless Chromium (bench/web_bench.mjs): the time until the
# editor shows and takes the 10 MB file, and the first press of "Vykreslit"
# after a paste, after choosing the example and as soon as the page says it
# has opened the file from disk, and a later one, against
# zelva-render --threads 1; then, once, the timeline set to 100 random moves
# of the run (median and worst) and the page's memory. Timings are only as
# quiet as the machine: the load average is printed beside them.
# Usage: bench/web.sh [ROUNDS]   (default 9; 0 measures only the timeline
# and the memory)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=$root/build-bench
site=$root/dist/web

cmake --preset release -S "$root" -B "$build" >/dev/null
cmake --build "$build" -j2 --target zelva-render >/dev/null
bash "$root/scripts/web.sh" --build >/dev/null

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
node "$here/web_bench.mjs" "$site" "$build/tools/zelva-render/zelva-render" "$site/examples/million_moves.txt" "${1:-9}"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
