#!/usr/bin/env bash
# Every file an installation must have is there, where the desktop and man
# look for it: the programs, the manual pages, the examples and, with the
# window, its desktop entry, metadata and icons.
# usage: check_files.sh PREFIX WITH_APP(yes|no) EXAMPLES_SOURCE_DIR GENERATED_EXAMPLES_DIR
set -euo pipefail
prefix=$1 with_app=$2 examples=$3 generated=$4
problems=0
problem() {
  echo "FAIL: $*"
  problems=$((problems + 1))
}

need_program() { [ -f "$prefix/$1" ] && [ -x "$prefix/$1" ] || problem "no program $1"; }
need_file() { [ -s "$prefix/$1" ] || problem "no file $1 (or it is empty)"; }
# The ones a glob must find exactly once, as the file's name is the
# application id: one desktop entry, one metadata file.
need_one() {
  local found=("$prefix"/$1)
  [ ${#found[@]} -eq 1 ] && [ -s "${found[0]}" ] || problem "not exactly one file $1: ${found[*]}"
}

# The width and height a PNG file's header gives, as "WxH".
png_size() {
  local bytes
  read -r -a bytes < <(od -An -tu1 -j12 -N12 "$1")
  # The first chunk must be the header: bytes 12..15 spell IHDR.
  [ "${bytes[*]:0:4}" = "73 72 68 82" ] || {
    echo "not a PNG"
    return
  }
  echo "$(((bytes[4] << 24) | (bytes[5] << 16) | (bytes[6] << 8) | bytes[7]))x$(((bytes[8] << 24) | (bytes[9] << 16) | (bytes[10] << 8) | bytes[11]))"
}

need_program bin/zelva-render
need_file share/man/man1/zelva-render.1

# The examples and their generators, each as it is in the source tree, and
# the examples the build generated.
shopt -s nullglob
sources=("$examples"/*.txt "$examples"/*.py "$generated"/*.txt)
[ ${#sources[@]} -gt 0 ] || problem "no examples in $examples"
for source in "${sources[@]}"; do
  installed=$prefix/share/doc/zelva/examples/$(basename "$source")
  cmp -s "$source" "$installed" || problem "example $(basename "$source") not installed as it is"
done
shopt -u nullglob

if [ "$with_app" = yes ]; then
  need_program bin/zelva
  need_file share/man/man1/zelva.1
  need_one 'share/applications/*.desktop'
  need_one 'share/metainfo/*.metainfo.xml'
  need_file share/icons/hicolor/scalable/apps/zelva.svg
  for size in 48 64 128 256; do
    png=share/icons/hicolor/${size}x${size}/apps/zelva.png
    if [ -f "$prefix/$png" ]; then
      actual=$(png_size "$prefix/$png")
      [ "$actual" = "${size}x${size}" ] || problem "$png is $actual"
    else
      problem "no file $png"
    fi
  done
fi

[ $problems -eq 0 ] || exit 1
echo "every file is installed"
