// node bench/web_animation.mjs SITE ZELVA_RENDER MILLION_MOVES_FILE [ROUNDS]
// "Save animation" on the page against zelva-render --animate, in headless
// Chromium, for the tree example (its whole run, 100 frames) and the
// million-move example (200 frames), each as a GIF and as an animated PNG:
//   - page time: from the press of "Save animation" until the page has
//     saved the file (its worker's run through the run, the frames and the
//     download), the median of ROUNDS (default 3), each in a fresh tab;
//   - page memory: the WebAssembly memory of a core that made the same
//     animation in the page through core.js, as the worker's core does;
//     the memory only grows, so its size afterwards is its peak;
//   - page file: the saved file's size, and whether its bytes are
//     zelva-render's;
//   - native: zelva-render --animate's time (the median of ROUNDS), its
//     peak resident memory (/usr/bin/time -v) and its file's size.

import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchBrowser } from '../web/tests/support/browser.js';
import { serveFolder } from '../web/tests/support/static_server.js';

const [site, render, million, rounds = '3'] = process.argv.slice(2);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const CASES = [
  { example: 'tree', file: join(site, 'examples/tree.txt'), frames: 100 },
  { example: 'million_moves', file: million, frames: 200 },
];

// zelva-render --animate: the time on the clock, and once under
// /usr/bin/time -v its peak resident memory and its file.
function native(folder, file, frames, ending) {
  const out = join(folder, `native.${ending}`);
  const args = ['--animate', out, '--frames', String(frames), '--work-file', join(folder, 'data.txt'), file];
  const times = [];
  for (let round = 0; round < Number(rounds); ++round) {
    const start = performance.now();
    if (spawnSync(render, args).status !== 0) throw new Error('zelva-render --animate failed');
    times.push(performance.now() - start);
  }
  const timed = spawnSync('/usr/bin/time', ['-v', render, ...args], { encoding: 'utf8' });
  const peak = Number(/Maximum resident set size \(kbytes\): (\d+)/.exec(timed.stderr)[1]);
  return { ms: median(times), peakMiB: peak / 1024, bytes: readFileSync(out) };
}

async function freshPage(context, url) {
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForSelector('html[data-state="idle"]');
  return page;
}

// The press of "Save animation" until the file is saved: the download's
// bytes and the milliseconds.
async function pageSave(page, example, frames, format) {
  await page.selectOption('#example', example);
  await page.waitForFunction((name) => document.getElementById('example').value === name
    && document.getElementById('source').value.length > 0, example);
  await page.selectOption('#animation-format', format);
  await page.selectOption('#animation-pace', 'frames');
  await page.fill('#animation-pace-count', String(frames));
  const start = performance.now();
  const [download] = await Promise.all([page.waitForEvent('download', { timeout: 600_000 }),
    page.click('#save-animation')]);
  const bytes = readFileSync(await download.path());
  return { ms: performance.now() - start, bytes };
}

// The same animation made by a core of the page's own through core.js: the
// size of its WebAssembly memory afterwards, in MiB.
function coreMemory(page, example, frames, format) {
  return page.evaluate(async ({ example, frames, format }) => {
    const { loadCore } = await import('./core.js');
    const core = await loadCore();
    const session = core.openSession({ commandFile: 'bench.txt', workFile: 'bench-data.txt' });
    const bytes = new Uint8Array(await (await fetch(`examples/${example}.txt`)).arrayBuffer());
    session.startAnimation(bytes, 1000000, {
      format, from: 0, to: null, movesPerFrame: 0, frames, frameTime: 5, turtle: false, startFrame: false,
    });
    while (!session.encodeAnimation(1000).file) { /* on to the end */ }
    session.close();
    return core.module.HEAPU8.buffer.byteLength / 2 ** 20;
  }, { example, frames, format });
}

const folder = mkdtempSync(join(tmpdir(), 'zelva-web-animation-bench-'));
const server = await serveFolder(site);
const browser = await launchBrowser();
try {
  console.log(`${'example'.padEnd(14)} ${'format'.padEnd(6)} ${'frames'.padStart(6)}  ${'page ms'.padStart(8)} ${'native ms'.padStart(9)}`
    + `  ${'page core MiB'.padStart(13)} ${'native peak MiB'.padStart(15)}  ${'bytes'.padStart(10)}  same bytes`);
  for (const { example, file, frames } of CASES) {
    for (const format of ['gif', 'apng']) {
      const ending = format === 'apng' ? 'png' : 'gif';
      const mine = native(folder, file, frames, ending);
      const times = [];
      let saved = null;
      for (let round = 0; round < Number(rounds); ++round) {
        const page = await freshPage(browser.context, server.url);
        const { ms, bytes } = await pageSave(page, example, frames, format);
        times.push(ms);
        saved = bytes;
        await page.close();
      }
      const page = await freshPage(browser.context, server.url);
      const memory = await coreMemory(page, example, frames, format);
      await page.close();
      console.log(`${example.padEnd(14)} ${ending.padEnd(6)} ${String(frames).padStart(6)}  ${median(times).toFixed(0).padStart(8)}`
        + ` ${mine.ms.toFixed(0).padStart(9)}  ${memory.toFixed(1).padStart(13)} ${mine.peakMiB.toFixed(1).padStart(15)}`
        + `  ${String(saved.length).padStart(10)}  ${saved.equals(mine.bytes) ? 'yes' : 'NO'}`);
    }
  }
} finally {
  await browser.close();
  await server.close();
  rmSync(folder, { recursive: true, force: true });
}
