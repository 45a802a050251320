#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test with ctest.
# Window tests start their own Xvfb, so no display is needed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZELVA_BUILD_DIR:-$root/build}

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVA_BUILD_TESTS=ON -DZELVA_BUILD_APP=ON
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
