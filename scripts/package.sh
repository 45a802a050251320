#!/usr/bin/env bash
# Installs what is missing, builds a release and makes the Debian package
# dist/zelva_<version>_<arch>.deb with CPack. Install it with
#   apt-get install ./dist/zelva_<version>_<arch>.deb
# With --lint, lintian then checks the package as Debian's archive would,
# info and pedantic tags shown, and any error or warning fails the script.
# Environment: SOURCE_DATE_EPOCH (the files' time; by default the last commit's).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The package preset's folder.
build=$root/build-package
dist=$root/dist
lint=no
case ${1:-} in
  "") ;;
  --lint) lint=yes ;;
  *) echo "usage: package.sh [--lint]" >&2; exit 2 ;;
esac

purposes=(package)
[ $lint = no ] || purposes+=(lint)
"$root/scripts/install-deps.sh" "${purposes[@]}"
# The package and what goes in it carry the time of the last commit, not of
# the build, so building the same commit again gives the same package: CPack
# stamps the files, and Qt's resource compiler the window's resources, with
# SOURCE_DATE_EPOCH, as Debian's own tools do. One set by the caller stays.
if [ -z "${SOURCE_DATE_EPOCH:-}" ] && commit_time=$(git -C "$root" log -1 --format=%ct 2>/dev/null); then
  export SOURCE_DATE_EPOCH=$commit_time
fi
(cd "$root" && cmake --preset package && cmake --build --preset package)
rm -rf "$build/_CPack_Packages"
(cd "$build" && cpack -G DEB)
mkdir -p "$dist"
made=()
for deb in "$build"/zelva_*.deb; do
  mv -f "$deb" "$dist/"
  made+=("$dist/$(basename "$deb")")
  echo "package: $dist/$(basename "$deb")"
done
[ $lint = no ] || lintian --fail-on error,warning --display-info --pedantic "${made[@]}"
