#!/usr/bin/env bash
# Installs what is missing, then builds and tests in seven configurations,
# each a preset of CMakePresets.json, which alone holds their settings
# (folders, compilers, flags, targets, test filters and environments):
#   1. default   build/       everything, the window and benchmarks included,
#                             warnings as errors; every test
#   2. asan      build-asan/  the libraries, their tests and zelva-render under
#                             the address and undefined-behaviour sanitizers;
#                             their tests
#   3. tsan      build-tsan/  zelva-render and the tests of its threaded
#                             drawing under the thread sanitizer; those tests
#   4. web       build-web/   the web page (the core as WebAssembly); its
#                             tests in headless Chromium (web/tests/)
#   5. fuzz      build-fuzz/  the libFuzzer targets, each run briefly on its
#                             corpus (fuzz/run.sh)
#   6. aarch64   build-aarch64/  zelva-render, the libraries and their tests
#                             cross-built for 64-bit ARM, static; the tests
#                             under qemu-aarch64, then its pictures against
#                             build/'s (tests/cross/compare_renders.sh)
#   7. package   build-package/  the Debian package as scripts/package.sh
#                             makes it, which lintian must pass without an
#                             error or a warning
# The sanitizer builds use clang, which builds them in about half the time
# g++ takes, at -O1, which keeps the sanitizers' reports close to the source,
# with asserts on.
# Every stage runs even when one before it failed, so one CI run shows all
# the failures; the script fails if any stage did. Window tests start their
# own Xvfb, so no display is needed.
#
# Environment: ZELVA_FUZZ_SECONDS (per fuzz target, default 30; 0 skips
# fuzzing).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
fuzz_seconds=${ZELVA_FUZZ_SECONDS:-30}
jobs=$(nproc)
# The presets are found in the source folder.
cd "$root"

failed=()
timings=()
# stage NAME COMMAND...: runs the command, timing it and noting a failure.
stage() {
  local name=$1
  shift
  echo
  echo "=== $name"
  local start=$SECONDS status=0
  "$@" || status=$?
  timings+=("$(printf '%-16s %4ds' "$name" $((SECONDS - start)))$([ $status -eq 0 ] || echo '  FAILED')")
  [ $status -eq 0 ] || failed+=("$name")
}

# preset_build PRESET: configures and builds what the preset names.
preset_build() {
  cmake --preset "$1" && cmake --build --preset "$1" -j"$jobs"
}

# The cross build for aarch64: its tests run under qemu-aarch64, and its
# renderer must draw every picture byte for byte as build/'s x86-64 one does.
# Without build/ there is nothing to compare with, and that stage has failed.
aarch64_stage() {
  local status=0
  preset_build aarch64 || return 1
  counted_ctest aarch64 || status=1
  if built build; then
    "$root/tests/cross/compare_renders.sh" "$root/build/tools/zelva-render/zelva-render" \
      qemu-aarch64 "$root/build-aarch64/tools/zelva-render/zelva-render" || status=1
  else
    echo "no comparison: build/ did not build"
  fi
  return $status
}

# The web page: the core built as WebAssembly, the site laid out in
# build-web/site/, and the page's tests in headless Chromium against
# pictures of zelva-render from the build stage. Their count joins the
# closing line.
web_tests() {
  local site=$root/build-web/site log status=0
  # The packages first: the page's bundle is made of them.
  (cd "$root/web" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error) &&
    preset_build web && rm -rf "$site" && cmake --install build-web --prefix "$site" >/dev/null &&
    cmake --build --preset default -j"$jobs" --target zelva-render || return 1
  log=$(mktemp)
  ZELVA_WEB_SITE=$site ZELVA_RENDER=$root/build/tools/zelva-render/zelva-render \
    node --test "$root"/web/tests/*.test.js | tee "$log" || status=$?
  awk '/^# pass / { passed = $3 } /^# fail / { failed = $3 }
       END { printf "web: tests passed, %d tests failed out of %d\n", failed, passed + failed }' \
    "$log" >>"$ctest_summaries"
  rm -f "$log"
  return $status
}

# The package as users get it, held to lintian (its info lines are shown and
# pass); built in ZELVA_PACKAGE_BUILD_DIR, by default build-package/.
package_lint() {
  "$root/scripts/package.sh" --lint
}

# ctest of one preset, its summary line kept for the closing count.
ctest_summaries=$(mktemp)
trap 'rm -f "$ctest_summaries"' EXIT
counted_ctest() {
  local log status=0
  log=$(mktemp)
  ctest --preset "$1" -j"$jobs" | tee "$log" || status=$?
  grep -E 'tests passed, [0-9]+ tests? failed out of' "$log" >>"$ctest_summaries" || true
  rm -f "$log"
  return $status
}

# The closing line: every ctest run's tests added up, "N passed, N failed".
closing_count() {
  awk '{ total += $NF; failed += $4 } END { printf "tests: %d passed, %d failed\n", total - failed, failed }' \
    "$ctest_summaries"
}

# Tests of a configuration that did not build would only repeat its failure.
built() { [[ " ${failed[*]} " != *" $1 "* ]]; }

"$root/scripts/install-deps.sh" test
stage build preset_build default
built build && stage tests counted_ctest default
stage sanitizer-build preset_build asan
built sanitizer-build && stage sanitizer-tests counted_ctest asan
stage tsan-build preset_build tsan
built tsan-build && stage tsan-tests counted_ctest tsan
stage web web_tests
if [ "$fuzz_seconds" -gt 0 ]; then
  stage fuzzing "$root/fuzz/run.sh" "$fuzz_seconds"
fi
stage aarch64 aarch64_stage
stage package package_lint

echo
echo "=== stages"
printf '%s\n' "${timings[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED: ${failed[*]}"
  closing_count
  exit 1
fi
echo "all stages passed"
closing_count
