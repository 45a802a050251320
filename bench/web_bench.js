// node bench/web_bench.js SITE ZELVA_RENDER COMMAND_FILE [ROUNDS]
// The page against the native renderer on the same command file (the
// million-move example): each round runs `zelva-render --threads 1` once and
// draws once in the page in headless Chromium, from the press of
// "Vykreslit" to the run's end as Playwright sees it (and as the page
// measures it itself). Prints each one's median and the ratio.

import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';
import { launchBrowser } from '../web/tests/support/browser.js';
import { serveFolder } from '../web/tests/support/static_server.js';

const [site, render, commandFile, rounds = '5'] = process.argv.slice(2);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function nativeRun(folder) {
  const start = performance.now();
  const { status } = spawnSync(render, ['--threads', '1', '--work-file', join(folder, 'data.txt'), commandFile]);
  if (status !== 0) throw new Error('zelva-render failed');
  return performance.now() - start;
}

// Loads the command file into the editor as "open a file" does.
async function preparePage(page, url) {
  await page.goto(url);
  await page.waitForSelector('html[data-state="idle"]');
  await page.setInputFiles('#open', commandFile);
  await page.waitForFunction((name) => document.getElementById('status').textContent === `Opened ${name}.`,
    basename(commandFile));
  // The check of a big file runs in a worker on the other core: let it finish.
  await page.waitForFunction(() => !document.getElementById('check-state').textContent.includes('checking'),
    null, { timeout: 120_000 });
}

// One round trip to the page: it presses "Vykreslit" and answers once the
// run has ended. Playwright's own page.click() would add its checks that the
// button is visible, steady and on top (some 100 ms here), which are not the
// page's.
async function pageRun(page) {
  await page.click('#clear');
  const start = performance.now();
  await page.evaluate(() => new Promise((resolve) => {
    const observer = new MutationObserver(() => {
      if (document.documentElement.dataset.state !== 'idle') return;
      observer.disconnect();
      resolve();
    });
    observer.observe(document.documentElement, { attributes: true, attributeFilter: ['data-state'] });
    document.getElementById('draw').click();
  }));
  const wall = performance.now() - start;
  return { wall, inPage: Number(await page.getAttribute('#status', 'data-run-ms')) };
}

const folder = mkdtempSync(join(tmpdir(), 'zelva-web-bench-'));
const server = await serveFolder(site);
const browser = await launchBrowser();
try {
  const page = await browser.context.newPage();
  await preparePage(page, server.url);
  // One of each first, so neither is timed cold (the page compiles its
  // WebAssembly to optimized code while it runs).
  nativeRun(folder);
  await pageRun(page);
  const native = [];
  const walls = [];
  const inPage = [];
  for (let round = 0; round < Number(rounds); ++round) {
    native.push(nativeRun(folder));
    const timed = await pageRun(page);
    walls.push(timed.wall);
    inPage.push(timed.inPage);
  }
  const show = (values) => values.map((value) => value.toFixed(0)).join(' ');
  console.log(`zelva-render --threads 1: median ${median(native).toFixed(0)} ms (${show(native)})`);
  console.log(`page, Playwright:         median ${median(walls).toFixed(0)} ms (${show(walls)})`);
  console.log(`page, its own clock:      median ${median(inPage).toFixed(0)} ms (${show(inPage)})`);
  console.log(`ratio page / native:      ${(median(walls) / median(native)).toFixed(2)} (Playwright), ` +
    `${(median(inPage) / median(native)).toFixed(2)} (page's clock)`);
} finally {
  await browser.close();
  await server.close();
  rmSync(folder, { recursive: true, force: true });
}
