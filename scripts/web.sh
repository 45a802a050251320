#!/usr/bin/env bash
# Installs what building the web page needs, if missing, builds it (the core
# as WebAssembly with Debian's emscripten, and the static page over it, its
# modules bundled by Debian's esbuild with the npm packages that
# web/package-lock.json pins, installed by `npm ci`) into dist/web/, the
# files to publish on any web server, and serves that folder on 127.0.0.1
# only, printing the address.
#   bash scripts/web.sh                 build, then serve until Ctrl-C
#   bash scripts/web.sh --build [SITE]  build only, into SITE (default
#                                       dist/web/; a relative SITE is taken
#                                       from the current folder)
# Environment: ZELVA_WEB_PORT (default 8000; 0 lets the system choose).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
site=$root/dist/web
port=${ZELVA_WEB_PORT:-8000}
case "${1:-}" in
  --build) serve=false; [ $# -lt 2 ] || site=$2 ;;
  "") serve=true ;;
  *) echo "usage: web.sh [--build [SITE]]" >&2; exit 2 ;;
esac

"$root/scripts/install-deps.sh" web
# The lockfile's packages, exactly; again only when the lockfile changed.
if [ ! "$root/web/node_modules/.package-lock.json" -nt "$root/web/package-lock.json" ]; then
  (cd "$root/web" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
# The preset builds only what the page uses: the core and what it links,
# the page's bundle and the big example. Laid out anew, so nothing of an
# older build is published with it; the folder is the web preset's.
rm -rf "$site"
(cd "$root" && cmake --preset web >/dev/null && cmake --build --preset web)
cmake --install "$root/build-web" --prefix "$site" >/dev/null
echo "web.sh: the page is in $site"
$serve || exit 0

# Python's server, with the types a browser insists on for modules and
# WebAssembly whatever the system's own list says.
exec python3 - "$site" "$port" <<'PYTHON'
import functools, http.server, sys

site, port = sys.argv[1], int(sys.argv[2])
handler = http.server.SimpleHTTPRequestHandler
handler.extensions_map.update({".js": "text/javascript", ".wasm": "application/wasm",
                               ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml"})
server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(handler, directory=site))
print(f"web.sh: serving zelva at http://127.0.0.1:{server.server_address[1]}/ (Ctrl-C stops)", flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
PYTHON
