#!/usr/bin/env bash
# The installed programs and pages tell the project's version, the one set in
# project().
# usage: check_version.sh PREFIX VERSION
set -euo pipefail
prefix=$1 version=$2
status=0

said=$("$prefix/bin/zelva-render" --version)
[ "$said" = "zelva-render $version" ] || {
  echo "FAIL: zelva-render --version says \"$said\", not \"zelva-render $version\""
  status=1
}

# The footer of a page: the .TH line's fourth field.
for page in "$prefix"/share/man/man1/zelva*.1; do
  grep -Eq "^\.TH [^ ]+ 1 \"[^\"]*\" \"zelva $version\"" "$page" || {
    echo "FAIL: $(basename "$page") does not name version $version: $(grep '^\.TH' "$page")"
    status=1
  }
done

[ $status -eq 0 ] && echo "version $version everywhere"
exit $status
