#!/usr/bin/env bash
# Installs what is missing, builds a release and makes the Debian package
# dist/zelva_<version>_<arch>.deb with CPack. Install it with
#   apt-get install ./dist/zelva_<version>_<arch>.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZELVA_PACKAGE_BUILD_DIR:-$root/build-package}
dist=$root/dist

"$root/scripts/install-deps.sh" package
cmake --preset package -S "$root" -B "$build"
cmake --build "$build" -j"$(nproc)"
rm -rf "$build/_CPack_Packages"
(cd "$build" && cpack -G DEB)
mkdir -p "$dist"
for deb in "$build"/zelva_*.deb; do
  mv -f "$deb" "$dist/"
  echo "package: $dist/$(basename "$deb")"
done
