#!/usr/bin/env bash
# Shows that zelva-render's memory does not grow with the command file: peak
# resident memory (/usr/bin/time -v) on a 10 MB and a 1 GB command file must
# differ by less than 1 MiB, and a 2 GB command file that is never stored
# whole (a generator feeding a named pipe) must run in the same memory.
#
# The command files are a block of workload commands repeated: the block is
# 100,000 moves of the standard workload (bench/workload.py). They go to a
# scratch folder (default /tmp/zelva-memory, removed at the end) with the
# work files, which needs about 2.5 GB free. Every run gets the highest move limit, so it reads its
# whole command file.
#
# Usage: bench/memory.sh [BUILD_DIR]   (default build-bench, as bench/run.sh)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${1:-$root/build-bench}
work=${ZELVA_MEMORY_DIR:-/tmp/zelva-memory}
generator=$here/workload.py
limit_kib=1024
moves=2147483647

cmake --preset release -S "$root" -B "$build" >/dev/null
cmake --build "$build" -j2 --target zelva-render >/dev/null
render=$build/tools/zelva-render/zelva-render

rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
block=$work/block.txt
python3 "$generator" 100000 >"$block"

# repeat_block BYTES: the block over and over, cut at BYTES.
repeat_block() {
  while cat "$block"; do :; done 2>/dev/null | head -c "$1"
}

# peak_kib COMMAND_FILE: runs zelva-render on it, its work file in the
# scratch folder, prints its peak RSS in KiB.
peak_kib() {
  local usage
  usage=$(cd "$work" && /usr/bin/time -v "$render" --move-limit "$moves" --work-file "$work/data.txt" \
    --output "$work/picture.bmp" "$1" 2>&1 >/dev/null)
  if ! grep -q 'Exit status: 0' <<<"$usage"; then
    echo "zelva-render failed on $1:" >&2
    echo "$usage" >&2
    return 1
  fi
  awk -F': ' '/Maximum resident set size/ {print $2}' <<<"$usage"
}

report() {  # NAME BYTES KIB SECONDS
  printf '%-32s %14s bytes  peak RSS %7s KiB  %5ss\n' "$1" "$2" "$3" "$4"
}

repeat_block 10000000 >"$work/10mb.txt"
start=$SECONDS
small=$(peak_kib "$work/10mb.txt")
report "10 MB command file" "$(stat -c %s "$work/10mb.txt")" "$small" $((SECONDS - start))
rm -f "$work/10mb.txt"

repeat_block 1000000000 >"$work/1gb.txt"
start=$SECONDS
large=$(peak_kib "$work/1gb.txt")
report "1 GB command file" "$(stat -c %s "$work/1gb.txt")" "$large" $((SECONDS - start))
rm -f "$work/1gb.txt" "$work/data.txt"

mkfifo "$work/stream.txt"
repeat_block 2000000000 >"$work/stream.txt" &
start=$SECONDS
streamed=$(peak_kib "$work/stream.txt")
wait
report "2 GB streamed through a pipe" 2000000000 "$streamed" $((SECONDS - start))
echo "  (its work file: $(stat -c %s "$work/data.txt") bytes)"

status=0
for name in large streamed; do
  growth=$((${!name} - small))
  verdict="under $limit_kib KiB"
  [ "${growth#-}" -lt "$limit_kib" ] || { verdict="NOT under $limit_kib KiB"; status=1; }
  echo "$name vs 10 MB: $growth KiB, $verdict"
done
exit $status
