#!/usr/bin/env bash
# The installed AppStream metadata is valid without the network, belongs to
# the installed desktop entry, and its release is the project's version.
# usage: check_metainfo.sh PREFIX VERSION
set -euo pipefail
prefix=$1 version=$2
command -v appstreamcli >/dev/null || {
  echo "SKIP: appstreamcli is not installed (Debian: appstream)"
  exit 77
}
status=0
fail() {
  echo "FAIL: $*"
  status=1
}

files=("$prefix"/share/metainfo/*.metainfo.xml)
[ ${#files[@]} -eq 1 ] && [ -f "${files[0]}" ] || {
  echo "FAIL: not exactly one metadata file: ${files[*]}"
  exit 1
}
metainfo=${files[0]}

appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $(basename "$metainfo")"

# The text of the first element or attribute that matches; the file is ours
# and keeps each on a line of its own.
first() { sed -n "s|$1|\\1|p" "$metainfo" | head -n 1; }

id=$(first '.*<id>\([^<]*\)</id>.*')
[ "$id.metainfo.xml" = "$(basename "$metainfo")" ] || fail "the file's name does not follow its id \"$id\""
launchable=$(first '.*<launchable type="desktop-id">\([^<]*\)</launchable>.*')
[ -n "$launchable" ] && [ -f "$prefix/share/applications/$launchable" ] ||
  fail "it launches \"$launchable\", which is not an installed desktop entry"
release=$(first '.*<release [^>]*version="\([^"]*\)".*')
[ "$release" = "$version" ] || fail "its release is \"$release\", the project's version is $version"

[ $status -eq 0 ] && echo "$(basename "$metainfo") is valid, release $version"
exit $status
