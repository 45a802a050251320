#!/usr/bin/env bash
# Every file an installation must have is there, where the desktop, man and
# Debian's tools look for it: the programs, the compressed manual pages, the
# copyright and the changelog, the examples in zelva's data folder with the
# documentation folder pointing there, and, with the window, its launcher,
# desktop entry, metadata and icons. The example too big to ship is not.
# usage: check_files.sh PREFIX WITH_APP(yes|no) EXAMPLES_SOURCE_DIR
set -euo pipefail
prefix=$1 with_app=$2 examples=$3
problems=0
problem() {
  echo "FAIL: $*"
  problems=$((problems + 1))
}

need_program() { [ -f "$prefix/$1" ] && [ -x "$prefix/$1" ] || problem "no program $1"; }
need_file() { [ -s "$prefix/$1" ] || problem "no file $1 (or it is empty)"; }
# A gzip file, as Debian's manual pages and changelogs are, made without a
# name or time in it (gzip -n), so that the same text makes the same file.
need_gzip() {
  need_file "$1"
  [ -s "$prefix/$1" ] || return 0
  gzip -t "$prefix/$1" 2>/dev/null || problem "$1 is not gzip"
  # Bytes 3 (flags: bit 3 a name) and 4..7 (the time) of the header.
  local header
  read -r -a header < <(od -An -tu1 -j3 -N5 "$prefix/$1")
  [ $((header[0] & 8)) -eq 0 ] && [ "${header[*]:1}" = "0 0 0 0" ] || problem "$1 holds a name or a time"
}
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
need_gzip share/man/man1/zelva-render.1.gz
need_program bin/zelva-grade
need_gzip share/man/man1/zelva-grade.1.gz
need_file share/doc/zelva/copyright
need_gzip share/doc/zelva/changelog.gz
for page in zelva-render zelva-grade; do
  [ ! -e "$prefix/share/man/man1/$page.1" ] || problem "an uncompressed $page.1 is installed too"
done

# The examples and their generators, each as it is in the source tree; the
# documentation folder's "examples" is a link to the same folder.
installed_examples=$prefix/share/zelva/examples
shopt -s nullglob
sources=("$examples"/*.txt "$examples"/*.py)
[ ${#sources[@]} -gt 0 ] || problem "no examples in $examples"
for source in "${sources[@]}"; do
  cmp -s "$source" "$installed_examples/$(basename "$source")" ||
    problem "example $(basename "$source") not installed as it is"
done
for generator in "$examples"/make_*.py; do
  name=$(basename "$generator" .py)
  name=${name#make_}.txt
  [ -e "$examples/$name" ] || [ ! -e "$installed_examples/$name" ] || problem "the generated $name is installed"
done
shopt -u nullglob
[ -L "$prefix/share/doc/zelva/examples" ] &&
  [ "$(cd "$prefix/share/doc/zelva/examples" && pwd -P)" = "$(cd "$installed_examples" && pwd -P)" ] ||
  problem "share/doc/zelva/examples is not a link to share/zelva/examples"

if [ "$with_app" = yes ]; then
  need_program bin/zelva
  need_program libexec/zelva/launcher
  need_program libexec/zelva/fill-folder
  need_gzip share/man/man1/zelva.1.gz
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
