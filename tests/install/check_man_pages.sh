#!/usr/bin/env bash
# The manual pages format without a single warning, and each program's page
# describes every option its --help names.
# usage: check_man_pages.sh PREFIX
set -euo pipefail
prefix=$1
for tool in man groff; do
  command -v "$tool" >/dev/null || {
    echo "SKIP: $tool is not installed (Debian: man-db, groff-base)"
    exit 77
  }
done
status=0
fail() {
  echo "FAIL: $*"
  status=1
}

pages=("$prefix"/share/man/man1/*.1.gz)
[ -f "${pages[0]}" ] || {
  echo "FAIL: no compressed pages in share/man/man1"
  exit 1
}
for page in "${pages[@]}"; do
  name=$(basename "$page")
  # man's own warnings go to standard error, the page to standard output.
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || fail "man could not format $name"
  [ -z "$warnings" ] || fail "man warns about $name:"$'\n'"$warnings"
  warnings=$(zcat "$page" | groff -man -ww -z 2>&1) || fail "groff could not format $name"
  [ -z "$warnings" ] || fail "groff warns about $name:"$'\n'"$warnings"
done

# Each option of --help heads an entry of the page's OPTIONS, in the
# formatted page (plain ASCII, so "\-" is "-"): a line of its own at the
# entries' indent, possibly after a short form ("-h, --help").
for program in zelva-render zelva-grade zelva; do
  [ -x "$prefix/bin/$program" ] || continue
  entries=$(LC_ALL=C MANWIDTH=200 man -l "$prefix/share/man/man1/$program.1.gz" 2>/dev/null |
    sed -n '/^OPTIONS/,/^[A-Z]/p' | grep -E '^ {7}-' || true)
  options=$("$prefix/bin/$program" --help | grep -Eo -- '--[a-z][a-z-]*' | sort -u)
  [ -n "$options" ] || fail "$program --help names no options"
  for option in $options; do
    grep -Eq -- "^ {7}(-[a-z], )?$option( |$)" <<<"$entries" || fail "$program.1 has no entry for $option"
  done
done

[ $status -eq 0 ] && echo "${#pages[@]} pages, no warnings"
exit $status
