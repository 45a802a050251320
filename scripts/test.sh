#!/usr/bin/env bash
# Installs what is missing, then builds and tests in seven configurations,
# each a preset of CMakePresets.json, which alone holds their settings
# (folders, compilers, flags, targets, test filters and environments):
#   1. default   build/       everything, the window and benchmarks included,
#                             warnings as errors; every test
#   2. asan      build-asan/  the libraries, their tests and zelva-render under
#                             the address and undefined-behaviour sanitizers;
#                             their tests
#   3. tsan      build-tsan/  zelva-render, the tests of its threaded
#                             drawing and of forward moves on several
#                             threads, the run corpus's replay (runs
#                             drawn in bands), and zelva-grade with its
#                             tests (its pool of threads) under the thread
#                             sanitizer; those tests
#   4. web       build-web/   the web page (the core as WebAssembly); its
#                             modules type-checked (tsc, web/tsconfig.json);
#                             its tests in headless Chromium (web/tests/), and
#                             those of pictures and positions in headless
#                             Firefox too (web/tests/firefox/); beside them
#                             zelva-grade's report, held to tidy and to
#                             axe-core in Chromium
#                             (tests/tools/grade_report.test.mjs)
#   5. fuzz      build-fuzz/  the libFuzzer targets, each run briefly on its
#                             corpus (fuzz/run.sh)
#   6. aarch64   build-aarch64/  zelva-render, the libraries and their tests
#                             cross-built for 64-bit ARM, static (the command
#                             line's stay native); the tests under
#                             qemu-aarch64, one process for each test
#                             program, then its pictures against build/'s
#                             (tests/cross/compare_renders.sh)
#   7. package   build-package/  the Debian package as scripts/package.sh
#                             makes it, which lintian must pass without an
#                             error or a warning
# Beside them, the stage format fails unless the tree's C++ is laid out as
# .clang-format says (Debian 12's clang-format 14).
# The sanitizer builds use clang, which builds them in about half the time
# g++ takes, at -O1, which keeps the sanitizers' reports close to the source,
# with asserts on.
#
# What building build/ needs is installed first. Then the stages (the table
# `stages` below, where each is written once) run in two lanes side by
# side, so that one lane's waits (for downloads, a browser, a test's window,
# a stage on one processor) are the other's working time. Each stage's output is kept apart
# and shown whole when the stage ends. Every stage runs even when one
# before it failed, so one CI run shows all the failures, except where a
# stage needs what failed (the tests of a build; every stage, the packages
# it needs); the script fails if any stage did. Window tests start their own
# Xvfb, so no display is needed. The closing note gives each stage's time on
# the clock and the processor time it took, which the other lane's work does
# not inflate.
#
# Environment: ZELVA_FUZZ_SECONDS (per fuzz target, default 30; 0 skips
# fuzzing).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
fuzz_seconds=${ZELVA_FUZZ_SECONDS:-30}
jobs=$(nproc)
# The presets are found in the source folder.
cd "$root"

# Each stage's output, and a line with its times and exit status.
results=$(mktemp -d)
# Every ctest run's summary line, for the closing count.
ctest_summaries=$results/ctest-summaries
first_lane="" second_lane=""
finish() {
  # An interrupted run takes the lanes down with it.
  local lane
  for lane in $first_lane $second_lane; do kill -TERM -- -"$lane" 2>/dev/null || true; done
  rm -rf "$results"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# show TEXT...: prints without mixing into the other lane's printing.
show() {
  { flock 9 && printf '%s\n' "$@"; } 9>"$results/print.lock"
}

# Sets processor_time to the processor time, in hundredths of a second, of
# every command this shell (the lane) has waited for so far. The builtin
# times must run in the lane's own shell, not in a command substitution's.
count_processor_time() {
  local file=$results/times.$BASHPID
  times >"$file"
  processor_time=$(awk 'NR == 2 { split($1, user, "m"); split($2, kernel, "m")
                                  seconds = user[1] * 60 + user[2] + kernel[1] * 60 + kernel[2] }
                        END { printf "%d\n", seconds * 100 }' "$file")
}

# stage NAME COMMAND...: runs the command as stage NAME, its output kept in
# a log that is shown whole once it ends, and notes the stage's times and
# exit status. Returns 0 either way: a failure is in the note.
stage() {
  local name=$1 log=$results/$1.log
  shift
  show "=== $name: started"
  local start=$SECONDS processor_start status=0 outcome=passed
  count_processor_time
  processor_start=$processor_time
  "$@" >"$log" 2>&1 </dev/null || status=$?
  count_processor_time
  echo "$((SECONDS - start)) $(((processor_time - processor_start + 50) / 100)) $status" \
    >"$results/$name.result"
  [ $status -eq 0 ] || outcome="FAILED (exit $status)"
  { flock 9 && printf '\n=== %s\n' "$name" && cat "$log" && printf '=== %s: %s\n\n' "$name" "$outcome"
  } 9>"$results/print.lock"
}

# Whether stage NAME ran and passed; the tests of a configuration that did
# not build would only repeat its failure.
built() { [ -e "$results/$1.result" ] && [ "$(cut -d' ' -f3 "$results/$1.result")" = 0 ]; }

# preset_build PRESET: configures and builds what the preset names.
preset_build() {
  cmake --preset "$1" && cmake --build --preset "$1" -j"$jobs"
}

# ctest of one preset, its summary line kept for the closing count.
counted_ctest() {
  local log status=0
  log=$(mktemp)
  ctest --preset "$1" -j"$jobs" | tee "$log" || status=$?
  grep -E 'tests passed, [0-9]+ tests? failed out of' "$log" >>"$ctest_summaries" || true
  rm -f "$log"
  return $status
}

# The cross build for aarch64: its tests run under qemu-aarch64, and its
# renderer must draw every picture and animation byte for byte as build/'s
# x86-64 one does.
# Without build/ there is nothing to compare with, and that stage has failed.
aarch64_stage() {
  local status=0
  preset_build aarch64 || return 1
  counted_ctest aarch64 || status=1
  if built build; then
    ZELVA_COMPARE_ANIMATE=1 "$root/tests/cross/compare_renders.sh" "$root/build/tools/zelva-render/zelva-render" \
      qemu-aarch64 "$root/build-aarch64/tools/zelva-render/zelva-render" || status=1
  else
    echo "no comparison: build/ did not build"
  fi
  return $status
}

# The web page: the core built as WebAssembly, the site laid out in
# build-web/site/, the page's modules type-checked (tsc --noEmit), and the
# page's tests in headless Chromium against
# pictures of zelva-render from the build stage, those of web/tests/firefox/
# in headless Firefox, and the report of zelva-grade from the build stage
# in Chromium, all at once. Their count joins the closing line.
web_tests() {
  local site=$root/build-web/site log status=0
  # A folder relative to the current one, as a user may give it: the
  # offline tests then see that the service worker lists the site's files.
  "$root/scripts/web.sh" --build build-web/site &&
    cmake --build --preset default --target zelva-render zelva-grade || return 1
  # The page's modules against their JSDoc types (web/tsconfig.json), the
  # generated ones the build has just written among them.
  "$root/web/node_modules/.bin/tsc" -p "$root/web/tsconfig.json" || status=1
  log=$(mktemp)
  ZELVA_WEB_SITE=$site ZELVA_RENDER=$root/build/tools/zelva-render/zelva-render \
    ZELVA_GRADE=$root/build/tools/zelva-grade/zelva-grade \
    node --test "$root"/web/tests/*.test.js "$root"/web/tests/firefox/*.test.js \
    "$root"/tests/tools/grade_report.test.mjs | tee "$log" || status=$?
  awk '/^# pass / { passed = $3 } /^# fail / { failed = $3 }
       END { printf "web: tests passed, %d tests failed out of %d\n", failed, passed + failed }' \
    "$log" >>"$ctest_summaries"
  rm -f "$log"
  return $status
}

# The package as users get it, held to lintian (its info lines are shown and
# pass); built in build-package/.
package_lint() {
  "$root/scripts/package.sh" --lint
}

# The tree's C++ as .clang-format lays it out: any file that differs fails
# the stage, named with the places where it differs. JavaScript keeps its own
# layout.
format_check() {
  git -C "$root" ls-files -z '*.cpp' '*.h' | (cd "$root" && xargs -0 clang-format --dry-run --Werror)
}

# The closing line: every ctest run's tests added up, "N passed, N failed".
# The aarch64 stage counts its test programs, each one test.
closing_count() {
  touch "$ctest_summaries"
  awk '{ total += $NF; failed += $4 } END { printf "tests: %d passed, %d failed\n", total - failed, failed }' \
    "$ctest_summaries"
}

# The stages, each once: NAME LANE NEEDS COMMAND... Each lane runs its
# stages in this order. A stage runs only once every stage it NEEDS (a
# comma-separated list, "-" for none) has passed, waiting for one of the
# other lane's; the closing table lists them in this order too.
# The first lane builds build/, runs its tests, then what needs build/'s
# renderer and the rest of the packages; the second installs the rest of
# the packages, then runs what needs nothing of build/.
stages=(
  "build           first  install         preset_build default"
  "tests           first  build           counted_ctest default"
  "web             first  install-more    web_tests"
  "aarch64         first  install-more    aarch64_stage"
  "install-more    second install         install_more"
  "format          second install-more    format_check"
  "sanitizer-build second install-more    preset_build asan"
  "sanitizer-tests second sanitizer-build counted_ctest asan"
  "tsan-build      second install-more    preset_build tsan"
  "tsan-tests      second tsan-build      counted_ctest tsan"
  "fuzzing         second install-more    fuzz_stage"
  "package         second install-more    package_lint"
)

# The packages of every stage after the first few.
install_more() {
  "$root/scripts/install-deps.sh" test
}

# The fuzz targets, each run briefly on its corpus; none with
# ZELVA_FUZZ_SECONDS=0.
fuzz_stage() {
  "$root/fuzz/run.sh" "$fuzz_seconds"
}

# The lane of stage NAME; none for the stage before the lanes.
lane_of() {
  local entry name lane
  for entry in "${stages[@]}"; do
    read -r name lane _ <<<"$entry"
    [ "$name" != "$1" ] || { echo "$lane"; return; }
  done
}

# await NAME LANE OTHER_PID: waits until stage NAME of the other lane has
# run, or that lane has ended. One of this lane's own has run already or
# never will.
await() {
  local lane
  lane=$(lane_of "$1")
  [ -n "$lane" ] && [ "$lane" != "$2" ] || return 0
  while [ ! -e "$results/$1.result" ] && kill -0 "$3" 2>/dev/null; do sleep 1; done
}

# run_lane LANE OTHER_LANE_PID: the lane's stages in order, each once the
# stages it needs have passed.
run_lane() {
  local lane=$1 other=$2 entry name stage_lane needs need ready
  for entry in "${stages[@]}"; do
    read -r name stage_lane needs _ <<<"$entry"
    [ "$stage_lane" = "$lane" ] || continue
    [ "$name" != fuzzing ] || [ "$fuzz_seconds" -gt 0 ] || continue
    ready=yes
    if [ "$needs" != - ]; then
      for need in ${needs//,/ }; do
        await "$need" "$lane" "$other"
        built "$need" || ready=no
      done
    fi
    [ $ready = yes ] || continue
    # shellcheck disable=SC2086 # the command's words, which hold no blank of their own
    stage "$name" $(tr -s ' ' <<<"$entry" | cut -d' ' -f4-)
  done
}

# The rest of the packages install in the second lane, beside the build,
# only for root: another user's sudo may ask for a password, which a lane in
# the background cannot, so then everything is installed first.
first_packages=native
[ "$(id -u)" -eq 0 ] || first_packages=test
stage install "$root/scripts/install-deps.sh" "$first_packages"
if built install; then
  # Each lane is a shell of its own, which counts the processor time of its
  # own commands only, in a process group of its own, which an interrupted
  # run stops whole. Each waits for the other's stages by the other's
  # process; the second starts first, so the first knows it.
  set -m
  run_lane second "$$" &
  second_lane=$!
  run_lane first "$second_lane" &
  first_lane=$!
  set +m
  wait "$first_lane" "$second_lane" || true
  first_lane="" second_lane=""
fi

echo
echo "=== stages (seconds on the clock, and of processor time)"
failed=()
for name in install $(for entry in "${stages[@]}"; do echo "${entry%% *}"; done); do
  [ -e "$results/$name.result" ] || continue
  read -r wall processor status <"$results/$name.result"
  printf '%-16s %5ds  processor %5ds%s\n' "$name" "$wall" "$processor" \
    "$([ "$status" -eq 0 ] || echo '  FAILED')"
  [ "$status" -eq 0 ] || failed+=("$name")
done
echo "all stages: ${SECONDS}s"
if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED: ${failed[*]}"
  closing_count
  exit 1
fi
echo "all stages passed"
closing_count
