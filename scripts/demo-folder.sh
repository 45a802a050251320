#!/usr/bin/env bash
# Gets folder DIR ready for a first run of the window there, as the
# applications menu's launcher gets ~/zelva ready, by the same script
# (data/launcher/fill-folder.sh): every example command file and generator
# it lacks, the examples that only a generator makes (written by it), and
# "soubor.txt", the name the window starts with, as the demo drawing. A file
# already in DIR is never touched, so whatever a user wrote or changed there
# stays.
# Usage: scripts/demo-folder.sh DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[ $# -eq 1 ] || { echo "usage: demo-folder.sh DIR" >&2; exit 2; }
exec "$root/data/launcher/fill-folder.sh" "$root/examples" "$1"
