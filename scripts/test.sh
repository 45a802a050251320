#!/usr/bin/env bash
# Installs what is missing, then builds and tests in three configurations
# (the presets in CMakePresets.json):
#   1. build/       everything, the window and benchmarks included, warnings
#                   as errors; ctest
#   2. build-asan/  the libraries, their tests and zelva-render under the
#                   address and undefined-behaviour sanitizers; ctest
#   3. build-tsan/  zelva-render and the tests of its threaded drawing
#                   under the thread sanitizer; those tests
#   4. build-web/   the web page (the core as WebAssembly); its tests in
#                   headless Chromium
#   5. build-fuzz/  the libFuzzer targets, each run briefly on its corpus
#   6. build-package/  the Debian package as scripts/package.sh makes it,
#                   which lintian must pass without an error or a warning
# Every stage runs even when one before it failed, so one CI run shows all
# the failures; the script fails if any stage did. Window tests start their
# own Xvfb, so no display is needed.
#
# Environment: ZELVA_BUILD_DIR, ZELVA_ASAN_BUILD_DIR, ZELVA_TSAN_BUILD_DIR, ZELVA_WEB_BUILD_DIR, ZELVA_FUZZ_BUILD_DIR
# (build folders), ZELVA_FUZZ_SECONDS (per fuzz target, default 30; 0 skips
# fuzzing).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZELVA_BUILD_DIR:-$root/build}
asan_build=${ZELVA_ASAN_BUILD_DIR:-$root/build-asan}
tsan_build=${ZELVA_TSAN_BUILD_DIR:-$root/build-tsan}
fuzz_seconds=${ZELVA_FUZZ_SECONDS:-30}
jobs=$(nproc)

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

normal_build() {
  cmake --preset default -S "$root" -B "$build" && cmake --build "$build" -j"$jobs"
}

# clang builds this configuration in about half the time g++ takes. -O1
# keeps the sanitizers' reports close to the source; asserts stay on.
sanitizer_build() {
  cmake --preset asan -S "$root" -B "$asan_build" && cmake --build "$asan_build" -j"$jobs"
}

sanitizer_tests() {
  UBSAN_OPTIONS=print_stacktrace=1 counted_ctest "$asan_build"
}

# Only what the threaded drawing touches: the renderer and the tests that run
# it on several threads (the tsan presets list both).
thread_sanitizer_build() {
  cmake --preset tsan -S "$root" -B "$tsan_build" &&
    cmake --build "$tsan_build" -j"$jobs" --target zelva-render parallel_run_tests render_threads_tests
}

thread_sanitizer_tests() {
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    counted_ctest "$tsan_build" -R 'ParallelRun|BandRing|SplitRows|RenderThreads'
}

# The web page: the core built as WebAssembly (build-web/), the site laid
# out in it, and the page's tests in headless Chromium against pictures of
# zelva-render from the build stage. Their count joins the closing line.
web_build=${ZELVA_WEB_BUILD_DIR:-$root/build-web}
web_tests() {
  local site=$web_build/site log status=0
  # emscripten's optimizer runs under node and finds its parser there.
  local emscripten_env=(env NODE_PATH=/usr/share/nodejs)
  "${emscripten_env[@]}" cmake --preset web -S "$root" -B "$web_build" >/dev/null &&
    "${emscripten_env[@]}" cmake --build "$web_build" -j"$jobs" &&
    rm -rf "$site" && cmake --install "$web_build" --prefix "$site" >/dev/null &&
    cmake --build "$build" -j"$jobs" --target zelva-render &&
    (cd "$root/web" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 \
      npm install --no-package-lock --no-audit --no-fund --loglevel=error) || return 1
  log=$(mktemp)
  ZELVA_WEB_SITE=$site ZELVA_RENDER=$build/tools/zelva-render/zelva-render \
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

# ctest over one build folder, its summary line kept for the closing count.
ctest_summaries=$(mktemp)
trap 'rm -f "$ctest_summaries"' EXIT
counted_ctest() {
  local log status=0 folder=$1
  shift
  log=$(mktemp)
  ctest --test-dir "$folder" --output-on-failure -j"$jobs" "$@" | tee "$log" || status=$?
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
stage build normal_build
built build && stage tests counted_ctest "$build"
stage sanitizer-build sanitizer_build
built sanitizer-build && stage sanitizer-tests sanitizer_tests
stage tsan-build thread_sanitizer_build
built tsan-build && stage tsan-tests thread_sanitizer_tests
stage web web_tests
if [ "$fuzz_seconds" -gt 0 ]; then
  stage fuzzing "$root/fuzz/run.sh" "$fuzz_seconds"
fi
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
