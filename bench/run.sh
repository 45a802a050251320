#!/usr/bin/env bash
# Builds the benchmarks and measures: the core passes (Google Benchmark), the
# whole renderer on one thread and on its default thread count against the
# bare pipeline, the window's run against the renderer (alternating
# runs; the window under Xvfb), and the renderer's peak memory at 1,000,000
# and 10,000,000 moves. Timings are only as quiet as the machine: the load
# average is printed beside them.
# Usage: bench/run.sh [BUILD_DIR]   (default build-bench)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${1:-$root/build-bench}
work=${ZELVA_BENCH_DIR:-/tmp/zelva-bench}
generator=$here/workload.py
mkdir -p "$work"

cmake --preset release -S "$root" -B "$build" >/dev/null
cmake --build "$build" -j2 --target core_bench bare_pipeline zelva-render window_bench >/dev/null

for moves in 1000000 10000000; do
  file=$work/w$moves.txt
  [ -s "$file" ] || python3 "$generator" "$moves" > "$file"
done
w1m=$work/w1000000.txt

echo "== core benchmarks"
(cd "$work" && ZELVA_WORKLOAD=$w1m "$build/bench/core_bench" --benchmark_min_time=2)

echo "== zelva-render on one thread and on the default $(nproc) vs bare pipeline (alternating, 10 runs each)"
echo "   load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
python3 "$here/compare.py" 10 \
  "render-1:$build/tools/zelva-render/zelva-render --threads 1 --work-file $work/data.txt --output $work/render.bmp $w1m" \
  "render:$build/tools/zelva-render/zelva-render --work-file $work/data.txt --output $work/render.bmp $w1m" \
  "bare:$build/bench/bare_pipeline $w1m $work/bare.bmp"
echo "   load average after: $(cut -d' ' -f1-3 /proc/loadavg)"

echo "== window run vs zelva-render (alternating, 10 runs each; whole processes)"
# -noreset: the server resets when each window run, its last client, leaves,
# and the next run can connect during the reset and fail.
(cd "$work" && xvfb-run -a -s "-noreset -screen 0 1280x1024x24" python3 "$here/compare.py" 10 \
  "window:$build/bench/window/window_bench $w1m" \
  "render:$build/tools/zelva-render/zelva-render --work-file $work/data.txt $w1m")

echo "== peak memory of zelva-render"
for moves in 1000000 10000000; do
  kb=$(/usr/bin/time -v "$build/tools/zelva-render/zelva-render" --work-file "$work/data.txt" \
       --output "$work/render.bmp" "$work/w$moves.txt" 2>&1 >/dev/null | awk -F': ' '/Maximum resident/ {print $2}')
  echo "$moves moves ($(stat -c %s "$work/w$moves.txt") bytes): peak RSS $kb KiB"
done
