#!/usr/bin/env bash
# Gets folder DIR ready for the window to work in: every example command
# file and generator of EXAMPLES that DIR lacks, "soubor.txt" (the name the
# window starts with) as the tree, and the examples too big to ship, which
# their generators write. A file already in DIR is never replaced, so
# whatever a user wrote or changed there stays.
#
# Usage: fill-folder.sh [--generate-in-background] EXAMPLES DIR
#   --generate-in-background  return once the copies are there, the
#                             generators (seconds of work) still running
#
# Used by the applications menu's launcher, installed beside it, and by
# scripts/demo-folder.sh in a source tree.
set -euo pipefail
usage() {
  echo "usage: $(basename "$0") [--generate-in-background] EXAMPLES DIR" >&2
  exit 2
}
in_background=no
if [ "${1:-}" = --generate-in-background ]; then
  in_background=yes
  shift
fi
[ $# -eq 2 ] || usage
examples=$1 dir=$2
[ -f "$examples/tree.txt" ] || {
  echo "$(basename "$0"): no examples in $examples" >&2
  exit 1
}

# put NAME COMMAND...: writes NAME in DIR from the command's output unless
# DIR has it. The output goes to a file of this process's own and takes the
# name only once whole and only while the name is free, so that neither a
# failure nor a second fill running at the same time leaves a part behind
# or replaces a file.
put() {
  local target=$dir/$1
  shift
  [ -e "$target" ] && return 0
  local part=$target.$BASHPID.part
  if ! "$@" >"$part"; then
    rm -f "$part"
    return 1
  fi
  # A fill that took the name meanwhile keeps it; newer mv says so with a
  # status of 1, older ones with 0.
  mv -n "$part" "$target" 2>/dev/null || true
  rm -f "$part"
  [ -e "$target" ]
}

# Examples too big to ship: make_NAME.py prints NAME.txt.
generate_missing() {
  local generator name
  for generator in "$examples"/make_*.py; do
    name=$(basename "$generator" .py)
    name=${name#make_}.txt
    [ ! -e "$examples/$name" ] && [ ! -e "$dir/$name" ] || continue
    if ! command -v python3 >/dev/null; then
      echo "$(basename "$0"): $name left out: its generator needs python3" >&2
      continue
    fi
    put "$name" env PYTHONDONTWRITEBYTECODE=1 python3 "$generator"
  done
}

mkdir -p "$dir"
for file in "$examples"/*.txt "$examples"/*.py; do
  put "$(basename "$file")" cat "$file"
done
put soubor.txt cat "$examples/tree.txt"
if [ $in_background = yes ]; then
  generate_missing </dev/null &
else
  generate_missing
fi
