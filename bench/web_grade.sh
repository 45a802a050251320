#!/usr/bin/env bash
# The page's comparison against the native grader (bench/web_grade.mjs): the
# million-move example against itself and against a copy with one turn
# changed in the middle, graded by the page's core in headless Chromium and
# by zelva-grade (Release). The goal: the page in at most 2 times the
# native grader. Timings are only as quiet as the machine: the load average
# is printed beside them.
# Usage: bench/web_grade.sh [ROUNDS]   (default 5)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=$root/build-bench
site=$root/dist/web
work=${ZELVA_BENCH_DIR:-/tmp/zelva-bench-web-grade}
mkdir -p "$work"

cmake --preset release -S "$root" -B "$build" >/dev/null
cmake --build "$build" -j2 --target zelva-grade >/dev/null
bash "$root/scripts/web.sh" --build >/dev/null

target=$site/examples/million_moves.txt
turned=$work/one_turn_changed.txt
python3 "$here/one_turn_changed.py" "$target" "$turned"
for attempt in "$target" "$turned"; do
  echo "== million_moves.txt against $(basename "$attempt")"
  echo "   load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
  node "$here/web_grade.mjs" "$site" "$build/tools/zelva-grade/zelva-grade" "$target" "$attempt" "${1:-5}" |
    sed 's/^/   /'
  echo "   load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
done
