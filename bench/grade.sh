#!/usr/bin/env bash
# Times zelva-grade on the million-move example against itself and against
# a copy with one turn changed in the middle (the departure then lies half
# way, and every line after it differs), beside the two plain runs of
# zelva-render it stands for, the target's and the attempt's one after the
# other (on one thread, and on the default threads); then its peak memory.
# The goal: the grader in at most 1.5 times the two plain runs.
# Usage: bench/grade.sh [BUILD_DIR]   (default build-bench, as bench/run.sh)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${1:-$root/build-bench}
work=${ZELVA_BENCH_DIR:-/tmp/zelva-bench-grade}
mkdir -p "$work"

cmake --preset release -S "$root" -B "$build" >/dev/null
cmake --build "$build" -j2 --target zelva-render zelva-grade >/dev/null
render=$build/tools/zelva-render/zelva-render
grade=$build/tools/zelva-grade/zelva-grade

target=$work/million_moves.txt
[ -s "$target" ] || python3 "$root/examples/make_million_moves.py" >"$target"
turned=$work/one_turn_changed.txt
python3 "$here/one_turn_changed.py" "$target" "$turned"

# zelva-grade exits with 1 when the attempt differs, which is no failure here.
graded() { echo "sh -c '$grade $1 $2 >/dev/null || [ \$? -eq 1 ]'"; }
plain() { echo "sh -c '$render $3 --work-file $work/a.txt $1 && $render $3 --work-file $work/b.txt $2'"; }

for attempt in "$target" "$turned"; do
  echo "== $(basename "$target") against $(basename "$attempt") (alternating, 10 runs each)"
  "$grade" "$target" "$attempt" | cut -c1-160 || true
  echo "   load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
  python3 "$here/compare.py" 10 \
    "grade:$(graded "$target" "$attempt")" \
    "plain-def:$(plain "$target" "$attempt" "")" \
    "plain-1:$(plain "$target" "$attempt" "--threads 1")"
  echo "   load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
  kb=$( (/usr/bin/time -v "$grade" "$target" "$attempt" 2>&1 >/dev/null || true) |
    awk -F': ' '/Maximum resident/ {print $2}')
  plain_kb=$(/usr/bin/time -v "$render" --threads 1 --work-file "$work/a.txt" "$attempt" 2>&1 >/dev/null |
    awk -F': ' '/Maximum resident/ {print $2}')
  echo "   peak RSS: zelva-grade $kb KiB, one plain run $plain_kb KiB"
done
rm -f "$work/a.txt" "$work/b.txt"
