#!/usr/bin/env bash
# The installed programs, pages and changelog tell the project's version,
# the one set in project().
# usage: check_version.sh PREFIX VERSION
set -euo pipefail
prefix=$1 version=$2
status=0
fail() {
  echo "FAIL: $*"
  status=1
}

for program in zelva-render zelva-grade zelva; do
  [ -x "$prefix/bin/$program" ] || continue
  said=$("$prefix/bin/$program" --version)
  [ "$said" = "$program $version" ] || fail "$program --version says \"$said\", not \"$program $version\""
done

# The footer of a page: the .TH line's fourth field.
for page in "$prefix"/share/man/man1/zelva*.1.gz; do
  zcat "$page" | grep -Eq "^\.TH [^ ]+ 1 \"[^\"]*\" \"zelva $version\"" ||
    fail "$(basename "$page") does not name version $version: $(zcat "$page" | grep '^\.TH')"
done

# The changelog's top entry, in Debian's format: "zelva (VERSION) ...".
top=$(zcat "$prefix/share/doc/zelva/changelog.gz" | head -n 1)
[[ $top == "zelva ($version) "* ]] || fail "the changelog starts \"$top\", not with version $version"

[ $status -eq 0 ] && echo "version $version everywhere"
exit $status
