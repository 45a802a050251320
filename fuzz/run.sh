#!/usr/bin/env bash
# Builds the libFuzzer targets (clang++, address and undefined-behaviour
# sanitizers) and runs each for SECONDS on its seed corpus, as many at once
# as there are processors: a target runs on one. A target stops at its first
# finding; the script fails if any target found something, and names the
# input.
#
# Usage: fuzz/run.sh [SECONDS] [TARGET...]
#   SECONDS  per target, default 30
#   TARGET   normalize_fuzz read_fuzz run_fuzz read_ahead_fuzz check_fuzz describe_fuzz
#            raster_fuzz svg_fuzz animation_fuzz
#            (default: all)
# Environment: ZELVA_FUZZ_BUILD_DIR (default build-fuzz in the repository),
# ZELVA_FUZZ_JOBS (targets at once, default the processors' count).
#
# Seeds are read from fuzz/corpus/<target>/ and never written; what the
# fuzzer finds goes to <build>/corpus/<target>/, so later runs go on from
# there. A finding lands in <build>/findings/; keep it as
# fuzz/corpus/<target>/regression-<what> and in a test in tests/hardening/.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${ZELVA_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${1:-30}
shift $(($# > 0 ? 1 : 0))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(normalize_fuzz read_fuzz run_fuzz read_ahead_fuzz check_fuzz describe_fuzz raster_fuzz
                                       svg_fuzz animation_fuzz)

cmake --preset fuzz -S "$root" -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"

mkdir -p "$build/findings" "$build/logs"

# fuzz TARGET: runs it; its output goes to its log, its exit status to
# the log's .status.
fuzz() {
  local target=$1 status=0
  local seeds=$here/corpus/${target%_fuzz} found=$build/corpus/${target%_fuzz} log=$build/logs/$1.log
  mkdir -p "$found"
  "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$target-" "$found" "$seeds" >"$log" 2>&1 || status=$?
  echo "$status" >"$log.status"
}

jobs=${ZELVA_FUZZ_JOBS:-$(nproc)}
running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
  echo "== $target: ${seconds}s"
  fuzz "$target" &
  running=$((running + 1))
done
wait

findings=()
for target in "${targets[@]}"; do
  log=$build/logs/$target.log
  echo "== $target"
  grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$log" || true
  status=$(cat "$log.status")
  if [ "$status" -ne 0 ]; then
    echo "$target: FINDING (exit $status); the log's end ($log):"
    tail -n 40 "$log"
    findings+=("$target")
  fi
done
if [ ${#findings[@]} -gt 0 ]; then
  echo "fuzzing: findings in ${findings[*]}"
  exit 1
fi
echo "fuzzing: no findings"
