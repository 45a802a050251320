#!/usr/bin/env bash
# Grades a small class's attempts at a house with zelva-grade and saves the
# README's pictures of it: doc/grade-report.png, the report's page in
# headless Chromium, and doc/grade-differences.png, the picture of the
# differences of an attempt whose roof turns a degree too far.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" window webtest
(cd "$root" && cmake --preset window >/dev/null && cmake --build build --target zelva-grade >/dev/null)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/class"
square='p(1)\nc(0,0,160)\nf(100)\nr(90)\nf(100)\nr(90)\nf(100)\nr(90)\nf(100)\n'
# shellcheck disable=SC2059 # the texts hold the line ends printf makes
{
  printf "$square"'r(90)\nf(100)\nr(30)\nf(100)\nr(120)\nf(100)\n' >"$work/house.txt"
  cp "$work/house.txt" "$work/class/dan.txt"
  printf "$square"'r(90)\nf(100)\nr(31)\nf(100)\nr(120)\nf(100)\n' >"$work/class/ben.txt"
  printf 'p(1)\nc(0,0,160)\nf(100)\nr(90)\nf(100)\nr(90)\nf(99)\nr(90)\nf(100)\nr(90)\nf(100)\nr(30)\nf(100)\nr(120)\nf(100)\n' >"$work/class/carla.txt"
  printf "$square"'r(90)\nf(100)\nr(30)\nc(255,0,0)\nf(100)\nr(120)\nf(100)\n' >"$work/class/eva.txt"
  printf "$square"'r(90)\nf(100)\nr(30)\nf(100)\n' >"$work/class/finn.txt"
}
(cd "$work" && "$root/build/tools/zelva-grade/zelva-grade" --report report house.txt class/) || true
(cd "$root/web" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
# The page's own browser harness: headless Chromium from Debian, a profile of its own.
node --input-type=module - "$root/web/tests/support/browser.js" "file://$work/report/index.html" \
  "$root/doc/grade-report.png" <<'JS'
const [harness, address, output] = process.argv.slice(2);
const { launchBrowser } = await import(harness);
const browser = await launchBrowser();
try {
  const page = await browser.context.newPage();
  await page.setViewportSize({ width: 1400, height: 900 });
  await page.goto(address);
  await page.screenshot({ path: output, fullPage: true });
} finally {
  await browser.close();
}
JS
cp "$work/report/1-ben-differences.png" "$root/doc/grade-differences.png"
echo "grade-screenshot.sh: wrote doc/grade-report.png and doc/grade-differences.png"
