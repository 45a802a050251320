#!/usr/bin/env bash
# Installs the Debian 12 packages that a purpose needs, if any is missing.
# Needs root (or sudo) only when something has to be installed.
#
# Usage: scripts/install-deps.sh PURPOSE...
#   window   build and run the window and zelva-render
#   native   build everything for this machine with g++ and run its tests:
#            the window's packages, the test and benchmark libraries (and
#            clang's runtime, for the header the fuzz corpora's replay
#            reads its input with), Xvfb, xdotool, openbox and the X
#            utilities for the window tests, the validators of the
#            installed files, Pillow (python3-pil) to decode the
#            animations (what scripts/test.sh needs first)
#   test     build and run every test: native's packages, clang for the
#            sanitizer and fuzz builds, clang-format for the format check, what building and linting the
#            package needs, the aarch64 cross build's packages, and the web
#            page's build and browser tests
#   aarch64  cross-build zelva-render and the core tests for 64-bit ARM and
#            run them under qemu-user, beside the native renderer (adds
#            Debian's arm64 architecture for the libraries' arm64 builds)
#   package  build the Debian package
#   lint     build the Debian package and check it with lintian
#   screenshot  take the README's screenshot of the window under Xvfb
#   gallery  draw the README's thumbnails of the examples
#   tables   write the exact cosine and sine's constants and test cases again
#            (exact/make_trig_constants.py, tests/exact/make_trig_cases.py)
#   web      build the web page (the core as WebAssembly, the page's modules
#            bundled by esbuild with its npm packages) and serve it
#   webtest  test the web page in headless Chromium and Firefox ESR, with
#            zelva-render's pictures beside it, and zelva-grade's report
#            with tidy and in Chromium (part of test)
set -euo pipefail

window=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev libgl-dev libxcb1-dev fonts-dejavu-core
  libcli11-dev libpng-dev
  python3
)
# Debian's googletest package holds GoogleTest's sources, which the cross
# build compiles; libpng and zlib for arm64 are multiarch packages.
aarch64=(
  "${window[@]}"
  g++-aarch64-linux-gnu qemu-user googletest
  libpng-dev:arm64 zlib1g-dev:arm64
)
native=(
  "${window[@]}"
  libgtest-dev libgmock-dev libbenchmark-dev libclang-rt-14-dev python3-pil
  xvfb xauth xdotool openbox x11-utils python3 time
  desktop-file-utils appstream man-db groff-base
  librsvg2-bin libxml2-utils
)
test=(
  "${native[@]}"
  "${aarch64[@]}"
  clang clang-format
)
package=(
  "${window[@]}"
  dpkg-dev file
)
lint=(
  "${package[@]}"
  lintian
)
test+=("${lint[@]}")
screenshot=(
  "${window[@]}"
  xvfb xauth xdotool imagemagick
)
gallery=(
  "${window[@]}"
  imagemagick
)
tables=(
  python3 python3-mpmath
)
web=(
  cmake ninja-build emscripten python3 esbuild nodejs
)
# Debian's npm, unless a Node.js from elsewhere brought its own, which
# Debian's package would conflict with.
command -v npm >/dev/null || web+=(npm)
webtest=(
  "${window[@]}"
  "${web[@]}"
  chromium firefox-esr tidy
)
test+=("${webtest[@]}")

packages=()
for purpose in "${@:-window}"; do
  case $purpose in
    window) packages+=("${window[@]}") ;;
    native) packages+=("${native[@]}") ;;
    test) packages+=("${test[@]}") ;;
    aarch64) packages+=("${aarch64[@]}") ;;
    package) packages+=("${package[@]}") ;;
    lint) packages+=("${lint[@]}") ;;
    screenshot) packages+=("${screenshot[@]}") ;;
    gallery) packages+=("${gallery[@]}") ;;
    tables) packages+=("${tables[@]}") ;;
    web) packages+=("${web[@]}") ;;
    webtest) packages+=("${webtest[@]}") ;;
    *) echo "install-deps.sh: unknown purpose '$purpose' (window, native, test, aarch64, package, lint, screenshot, gallery, tables, web or webtest)" >&2; exit 2 ;;
  esac
done

# installed NAME[:ARCH]: whether the package is installed for ARCH, by
# default this machine's own architecture. A package installed for two
# architectures (libpng-dev for the cross build) is listed once for each.
this_architecture=$(dpkg --print-architecture)
installed() {
  local name=${1%%:*} architecture=${1#*:}
  [ "$architecture" != "$1" ] || architecture=$this_architecture
  dpkg-query -W -f='${Architecture} ${Status}\n' "$name" 2>/dev/null |
    grep -qE "^($architecture|all) install ok installed$"
}

missing=()
for package in $(printf '%s\n' "${packages[@]}" | sort -u); do
  installed "$package" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
# A package of another architecture (NAME:ARCH) needs that architecture known
# to dpkg before apt fetches its lists.
for package in "${missing[@]}"; do
  architecture=${package#*:}
  [ "$architecture" != "$package" ] || continue
  dpkg --print-foreign-architectures | grep -qx "$architecture" || $sudo dpkg --add-architecture "$architecture"
done
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
