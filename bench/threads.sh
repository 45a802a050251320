#!/usr/bin/env bash
# Times zelva-render against its thread count: --threads 1 to the machine's
# cores, the default, and the process limited to two CPUs (taskset -c 0,1)
# with the default and with --threads 2, each against the bare pipeline
# (bench/bare_pipeline.cpp) in the same run. Whole processes, the commands
# alternating round by round, medians of 7 rounds (bench/compare.py), on the
# standard workload (bench/workload.py, 1,000,000 moves) and on the
# million-move example, with the peak memory of one run at each thread
# count. Then the cost and the peak memory of the default
# from 10,000 to 10,000,000 moves of the standard workload: the time per
# million moves and the peak resident memory should both stay flat. The
# load average is printed beside each table: the figures are only as quiet
# as the machine.
# Usage: bench/threads.sh [BUILD_DIR]   (default build-bench, as bench/run.sh)
# ZELVA_RENDER=PATH times another renderer the same way; ZELVA_BENCH_THREADS
# ("1 2 4") times those thread counts only.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${1:-$root/build-bench}
work=${ZELVA_BENCH_DIR:-/tmp/zelva-bench}
rounds=${ZELVA_BENCH_ROUNDS:-7}
mkdir -p "$work"

cmake --preset release -S "$root" -B "$build" >/dev/null
cmake --build "$build" -j2 --target bare_pipeline zelva-render >/dev/null
render=${ZELVA_RENDER:-$build/tools/zelva-render/zelva-render}
bare=$build/bench/bare_pipeline

[ -s "$work/w1000000.txt" ] || python3 "$here/workload.py" 1000000 >"$work/w1000000.txt"
[ -s "$work/million_moves.txt" ] || (cd "$root/examples" && python3 make_million_moves.py) >"$work/million_moves.txt"

cores=$(nproc)
for file in "$work/w1000000.txt" "$work/million_moves.txt"; do
  echo "== $(basename "$file"): zelva-render (work file and BMP kept) vs bare, median of $rounds"
  echo "   load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
  commands=()
  run="$render --work-file $work/data.txt --output $work/render.bmp"
  for threads in ${ZELVA_BENCH_THREADS:-$(seq 1 "$cores")}; do
    commands+=("threads-$threads:$run --threads $threads $file")
  done
  commands+=("default:$run $file")
  if [ "$cores" -ge 2 ]; then
    commands+=("2cpu-default:taskset -c 0,1 $run $file")
    commands+=("2cpu-threads-2:taskset -c 0,1 $run --threads 2 $file")
  fi
  commands+=("bare:$bare $file $work/bare.bmp")
  python3 "$here/compare.py" "$rounds" "${commands[@]}"
  echo "   load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
  echo "   peak RSS of one run (KiB), by --threads:"
  for threads in ${ZELVA_BENCH_THREADS:-$(seq 1 "$cores")}; do
    /usr/bin/time -f "%M" $run --threads "$threads" "$file" 2>&1 >/dev/null | tr '\n' ' '
  done
  echo
done

echo "== the default from 10,000 to 10,000,000 moves (median of $rounds; peak RSS of one run)"
echo "   load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
for moves in 10000 100000 1000000 10000000; do
  file=$work/w$moves.txt
  [ -s "$file" ] || python3 "$here/workload.py" "$moves" >"$file"
  line=$(python3 "$here/compare.py" "$rounds" \
    "default:$render --move-limit 2147483647 --work-file $work/data.txt --output $work/render.bmp $file")
  median=$(awk '{print $3}' <<<"$line")
  kib=$(/usr/bin/time -v "$render" --move-limit 2147483647 --work-file "$work/data.txt" \
    --output "$work/render.bmp" "$file" 2>&1 >/dev/null | awk -F': ' '/Maximum resident/ {print $2}')
  printf '%9s moves  median %9s ms  %8.1f ms per million moves  peak RSS %6s KiB\n' \
    "$moves" "$median" "$(awk -v m="$median" -v n="$moves" 'BEGIN {print m * 1000000 / n}')" "$kib"
done
echo "   load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
