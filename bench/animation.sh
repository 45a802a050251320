#!/usr/bin/env bash
# Measures zelva-render --animate natively: for the tree example (the whole
# run, 100 frames) and the million-move example (200 frames), in each
# format, the time on the clock (the median of 5 runs, and the fastest),
# the peak resident memory (/usr/bin/time -v) and the file's size. The
# machine's load average is printed beside them.
# Usage: bench/animation.sh [BUILD_DIR]   (default build-bench, as bench/run.sh)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${1:-$root/build-bench}
work=${ZELVA_BENCH_DIR:-/tmp/zelva-bench}
mkdir -p "$work"

cmake --preset release -S "$root" -B "$build" >/dev/null
cmake --build "$build" -j2 --target zelva-render >/dev/null
render=$build/tools/zelva-render/zelva-render
million=$work/million_moves.txt
[ -s "$million" ] || (cd "$root/examples" && python3 make_million_moves.py >"$million")

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-14s %-6s %6s %10s %10s %12s %12s\n' example format frames "median ms" "min ms" "peak KiB" "bytes"
for case in "tree $root/examples/tree.txt 100" "million_moves $million 200"; do
  read -r name file frames <<<"$case"
  for format in gif png; do
    out=$work/animation.$format
    times=()
    for _ in 1 2 3 4 5; do
      start=$(date +%s%N)
      "$render" --animate "$out" --frames "$frames" "$file"
      times+=($((($(date +%s%N) - start) / 1000000)))
    done
    sorted=$(printf '%s\n' "${times[@]}" | sort -n)
    median=$(sed -n 3p <<<"$sorted")
    fastest=$(sed -n 1p <<<"$sorted")
    peak=$(/usr/bin/time -v "$render" --animate "$out" --frames "$frames" "$file" 2>&1 >/dev/null |
      awk -F': ' '/Maximum resident/ {print $2}')
    printf '%-14s %-6s %6s %10s %10s %12s %12s\n' "$name" "$format" "$frames" "$median" "$fastest" "$peak" \
      "$(stat -c %s "$out")"
  done
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
