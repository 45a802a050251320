#!/usr/bin/env bash
# Gets folder DIR ready for a first run of the window there: every example
# command file and generator it lacks, the examples that only a generator
# makes (written by it), and "soubor.txt", the name the window starts with,
# as the demo drawing. A file already in DIR is never touched, so whatever a
# user wrote or changed there stays.
# Usage: scripts/demo-folder.sh DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
examples=$root/examples
demo=$examples/tree.txt
[ $# -eq 1 ] || { echo "usage: demo-folder.sh DIR" >&2; exit 2; }
dir=$1

# put NAME COMMAND...: writes NAME in DIR from the command's output, unless
# it is there; renamed into place once whole, so a failed run leaves nothing.
put() {
  local target=$dir/$1
  shift
  [ -e "$target" ] && return
  "$@" >"$target.part"
  mv "$target.part" "$target"
}

mkdir -p "$dir"
for file in "$examples"/*.txt "$examples"/*.py; do
  put "$(basename "$file")" cat "$file"
done
# Examples too big to keep in the repository: make_NAME.py writes NAME.txt.
for generator in "$examples"/make_*.py; do
  name=$(basename "$generator" .py)
  name=${name#make_}.txt
  [ -e "$examples/$name" ] || put "$name" env PYTHONDONTWRITEBYTECODE=1 python3 "$generator"
done
put soubor.txt cat "$demo"
