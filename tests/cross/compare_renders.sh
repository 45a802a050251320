#!/usr/bin/env bash
# compare_renders.sh REFERENCE OTHER [ARGUMENT...]
#
# Draws the same command files with two zelva-render builds, REFERENCE (a
# program) and OTHER (a command, for instance "qemu-aarch64 PROGRAM"), and
# fails unless every output of the one is byte for byte that of the other.
# The command files: every example (the million-move one written by its
# generator), the run fuzz target's seeds taken whole as command files, and
# the set tests/cross/make_command_files.py writes.
#
# Each file is drawn three times by each build, in a folder of its own:
#   --work-file work.txt --output picture.bmp FILE   on the default threads
#   --check --trace --work-file traced.txt --output picture.svg FILE
#   --threads 1 --output picture.png FILE            the work file unnamed
# and the two folders must hold the same files with the same bytes: the
# pictures, work files, standard output (the trace), standard error (the
# check's warnings) and exit statuses.
#
# More, for a change that must keep every output (the environment's):
#   ZELVA_COMPARE_RANDOM=N       also N files of random commands, right and
#                                wrong (tests/cross/make_random_files.py)
#   ZELVA_COMPARE_CORPORA=LIST   the fuzz corpora taken whole as command
#                                files (default "run"; all: "check normalize
#                                read run")
#   ZELVA_COMPARE_THREADS=LIST   also each file drawn on each of these
#                                thread counts (BMP and work file)
#   ZELVA_COMPARE_LIMITS=LIST    also each file traced and drawn (BMP) with
#                                each of these move limits
#   ZELVA_COMPARE_ANIMATE=1      also each file saved as a GIF and an
#                                animated PNG of 10 frames with the turtle
#                                (both builds must have --animate)
#   ZELVA_COMPARE_SLIPS=added    OTHER's check may add the findings of a
#                                learner's slips and the notes (a reference
#                                from before them): without those lines, its
#                                warnings must be REFERENCE's byte for byte
#
# Prints one line: how many files were drawn and that all are identical, or
# the name of each file whose outputs differ, with those outputs; exits 1
# then, keeping the outputs for a look (their folder is named).
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: compare_renders.sh REFERENCE OTHER [ARGUMENT...]" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/../.." && pwd)

# The words of a command, a relative path made absolute: each file is drawn
# in a folder of its own.
absolute_words() {
  local word
  for word in "$@"; do
    if [[ $word != /* && -e $word ]]; then realpath "$word"; else printf '%s\n' "$word"; fi
  done
}
mapfile -t reference < <(absolute_words "$1")
shift
mapfile -t other < <(absolute_words "$@")

scratch=$(mktemp -d "${TMPDIR:-/tmp}/compare-renders.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
inputs=$scratch/inputs
mkdir -p "$inputs/generated"
python3 -B "$root/tests/cross/make_command_files.py" "$inputs/generated"
python3 -B "$root/examples/make_million_moves.py" >"$inputs/million_moves.txt"
random_count=${ZELVA_COMPARE_RANDOM:-0}
mkdir -p "$inputs/random"
[ "$random_count" -eq 0 ] || python3 -B "$root/tests/cross/make_random_files.py" "$random_count" "$inputs/random"
corpora=()
for corpus in ${ZELVA_COMPARE_CORPORA:-run}; do corpora+=("$root/fuzz/corpus/$corpus"/*); done

names=()
files=()
shopt -s nullglob
for file in "$root"/examples/*.txt "$inputs/million_moves.txt" "${corpora[@]}" \
            "$inputs"/generated/*.txt "$inputs"/random/*.txt; do
  files+=("$file")
  name=${file#"$root/"}
  names+=("${name#"$inputs/"}")
done

# draw FOLDER FILE COMMAND...: both runs of one command file, in FOLDER.
draw() {
  local folder=$1 file=$2
  shift 2
  mkdir -p "$folder"
  (
    cd "$folder"
    status=0
    "$@" --work-file work.txt --output picture.bmp "$file" >picture.out 2>picture.err || status=$?
    echo "$status" >picture.status
    status=0
    "$@" --check --trace --work-file traced.txt --output picture.svg "$file" >traced.out 2>traced.err || status=$?
    echo "$status" >traced.status
    status=0
    "$@" --threads 1 --output picture.png "$file" >png.out 2>png.err || status=$?
    echo "$status" >png.status
    local threads limit
    for threads in ${ZELVA_COMPARE_THREADS:-}; do
      status=0
      "$@" --threads "$threads" --work-file "work-$threads.txt" --output "threads-$threads.bmp" "$file" \
        >"threads-$threads.out" 2>"threads-$threads.err" || status=$?
      echo "$status" >"threads-$threads.status"
    done
    local format
    for format in ${ZELVA_COMPARE_ANIMATE:+gif png}; do
      status=0
      "$@" --animate "animation.$format" --frames 10 --turtle "$file" >"animation-$format.out" \
        2>"animation-$format.err" || status=$?
      echo "$status" >"animation-$format.status"
    done
    for limit in ${ZELVA_COMPARE_LIMITS:-}; do
      status=0
      "$@" --move-limit "$limit" --trace --output "limit-$limit.bmp" "$file" \
        >"limit-$limit.out" 2>"limit-$limit.err" || status=$?
      echo "$status" >"limit-$limit.status"
    done
  )
}

# Outputs the reference did not write would pass unseen.
missing_outputs() {
  local folder=$1 output
  for output in picture.bmp picture.svg picture.png work.txt traced.txt; do
    [ -e "$folder/$output" ] || printf '%s ' "$output"
  done
}

# The lines of the slips' findings and of the notes, which quote their
# words in double quotes that no other finding's quoted bytes hold.
slip_lines=': note: |: warning: (nothing is drawn: |a command.s numbers? goe?s? in parentheses|'
slip_lines+='a "\)" seems to be missing after |the file starts with a byte-order mark|'
slip_lines+='commands are lower-case letters: |"[^"]*" (\(U\+[0-9A-F, U+]+\) is no command: commands are|holds look-alikes: ))'

# compare INDEX: whether both builds' outputs for file INDEX are the same;
# says how they differ when not. Identical outputs are removed at once, so
# the scratch folder holds one file's outputs at a time, and those that differ.
compare() {
  local index=$1 missing outputs differs
  local reference_folder=$scratch/reference/$index other_folder=$scratch/other/$index
  missing=$(missing_outputs "$reference_folder")
  if [ -n "$missing" ]; then
    echo "compare_renders.sh: the reference wrote no ${missing% } for ${names[index]}" >&2
    return 1
  fi
  if [ "${ZELVA_COMPARE_SLIPS:-}" = added ]; then
    LC_ALL=C grep -avE "$slip_lines" "$other_folder/traced.err" >"$other_folder/traced.err.old" || true
    mv "$other_folder/traced.err.old" "$other_folder/traced.err"
  fi
  if ! outputs=$(diff -rq "$reference_folder" "$other_folder" 2>&1); then
    differs=$(sed -E 's|^Files .*/([^/ ]+) and .* differ$|\1|; s|^Only in [^:]*: |only one has |' <<<"$outputs" |
              paste -sd ' ')
    echo "differs: ${names[index]} ($differs)"
    return 1
  fi
  rm -rf "$reference_folder" "$other_folder"
}

# Each file is drawn by the two builds side by side, then compared.
differing=0
for index in "${!files[@]}"; do
  draw "$scratch/reference/$index" "${files[index]}" "${reference[@]}" &
  reference_job=$!
  draw "$scratch/other/$index" "${files[index]}" "${other[@]}"
  wait "$reference_job"
  compare "$index" || differing=$((differing + 1))
done

if [ "$differing" -gt 0 ]; then
  trap - EXIT
  echo "compare_renders.sh: $differing of ${#files[@]} command files drawn differently or not at all; outputs kept in $scratch" >&2
  exit 1
fi
echo "compare_renders.sh: ${#files[@]} command files, all identical" \
     "(BMP, SVG and PNG pictures, work files, traces, warnings, exit statuses)"
