#!/usr/bin/env bash
# Installs what building and running the window needs, if missing, builds
# zelva and starts the window in the current directory (where it writes its
# work file data.txt). Arguments go to zelva.
# Without a display, run it under a virtual one: xvfb-run -a scripts/run.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZELVA_BUILD_DIR:-$root/build}

"$root/scripts/install-deps.sh" window
cmake --preset window -S "$root" -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)" --target zelva
exec "$build/app/zelva" "$@"
