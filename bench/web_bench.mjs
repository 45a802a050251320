// node bench/web_bench.mjs SITE ZELVA_RENDER COMMAND_FILE [ROUNDS]   (ROUNDS 0: the
// timeline and the memory only)
// The page against the native renderer on the same command file (the
// million-move example), in headless Chromium. Each round, in a fresh tab
// for each measure:
//   - editable view: from choosing the example, or opening the file from
//     disk, until a frame showing it in the editor is drawn; and for the
//     file, then, from a key typed into the editor until it is shown;
//   - first press: the text pasted into the editor (or the example chosen),
//     then "Vykreslit" pressed at once: from the press until the run has
//     ended and the picture stands, as Playwright sees it and by the page's
//     own clock;
//   - later press: the same tab's next press;
//   - press when opened: the file opened from disk, and "Vykreslit" pressed
//     as soon as the page says it has opened it;
// and `zelva-render --threads 1` once. Prints each one's median and the
// ratios to native. Then, once, in a tab of a crossOriginIsolated copy of
// the site (which lets the page measure its own memory):
//   - scrubbing: the example drawn, the timeline set to 100 random moves
//     k, one at a time: from the input event until its handler is done
//     (the run shown as after move k, the picture on the canvas), and
//     until the browser's next frame after it; median and worst;
//   - memory: performance.measureUserAgentSpecificMemory() (the page's
//     JavaScript, canvases and DOM, its worker's included) and the size of
//     its core's WebAssembly memory, which the former leaves out, with the
//     example in the editor before the run, after the run, and after the
//     scrubbing.

import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchBrowser } from '../web/tests/support/browser.js';
import { serveFolder } from '../web/tests/support/static_server.js';

const [site, render, commandFile, rounds = '9'] = process.argv.slice(2);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const firstLine = readFileSync(commandFile, 'latin1').split('\n')[0];

function nativeRun(folder) {
  const start = performance.now();
  const { status } = spawnSync(render, ['--threads', '1', '--work-file', join(folder, 'data.txt'), commandFile]);
  if (status !== 0) throw new Error('zelva-render failed');
  return performance.now() - start;
}

async function freshPage(context, url) {
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForSelector('html[data-state="idle"]');
  // The tree's check, which a first visit starts, is done.
  await page.waitForFunction(() => !document.getElementById('check-state').textContent.includes('checking'));
  return page;
}

// In the page: resolves, once the first frame whose editor shows `line` as
// its first line has been drawn, to the milliseconds since `start`. (A
// frame's callbacks come before its layout and paint; a task posted from
// one runs after them.)
const SHOWN = `(line, start) => new Promise((resolve) => {
  const afterFrame = new MessageChannel();
  afterFrame.port1.onmessage = () => resolve(performance.now() - start);
  const check = () => {
    const first = document.getElementById('source').shadowRoot.querySelector('.cm-line');
    if (first && first.textContent === line) afterFrame.port2.postMessage(null);
    else requestAnimationFrame(check);
  };
  requestAnimationFrame(check);
})`;

// Milliseconds from `act` (run in the page, returning its start time) until
// the editor shows the file.
function shownAfter(page, act) {
  return page.evaluate(`(async () => {
    const start = await (${act})();
    window.benchStart = start;
    return (${SHOWN})(${JSON.stringify(firstLine)}, start);
  })()`);
}

// Milliseconds from a key typed into the editor (its cursor at the start
// of the text, where a file opened puts it) until the page has taken it:
// the focus is given as a click would, without Playwright's checks that
// the page stands still.
async function keyTaken(page) {
  await page.evaluate(() => document.getElementById('source').shadowRoot.querySelector('.cm-content').focus());
  const start = performance.now();
  await page.keyboard.type('x');
  await page.waitForFunction(() => document.getElementById('source').shadowRoot.querySelector('.cm-line')
    .textContent.startsWith('xp'), null, { polling: 'raf' });
  return performance.now() - start;
}

const CHOOSE_EXAMPLE = `() => {
  const start = performance.now();
  const examples = document.getElementById('example');
  examples.value = 'million_moves';
  examples.dispatchEvent(new Event('change'));
  return start;
}`;

// Opening from disk: the file input's change event marks the start.
async function openFromDisk(page) {
  await page.evaluate(() => {
    document.getElementById('open').addEventListener('change', () => {
      window.openStart = performance.now();
    }, { capture: true, once: true });
  });
  await page.setInputFiles('#open', commandFile);
  const opened = `() => new Promise((resolve) => {
    const wait = () => (window.openStart ? resolve(window.openStart) : setTimeout(wait, 0));
    wait();
  })`;
  const shown = await shownAfter(page, opened);
  return { shown, key: await keyTaken(page) };
}

// The text fetched, then pasted into the editor as the browser pastes.
async function paste(page) {
  await page.evaluate(async () => {
    window.pasted = await (await fetch('examples/million_moves.txt')).text();
  });
  await page.evaluate(() => {
    const content = document.getElementById('source').shadowRoot.querySelector('.cm-content');
    content.focus();
    const data = new DataTransfer();
    data.setData('text/plain', window.pasted);
    content.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
  });
}

// One round trip to the page: it presses "Vykreslit" and answers once the
// run has ended. Playwright's own page.click() would add its checks that the
// button is visible, steady and on top (some 100 ms here), which are not the
// page's.
async function pageRun(page) {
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
  const moves = Number(await page.getAttribute('#status', 'data-moves'));
  if (moves !== 1000000) throw new Error(`the run made ${moves} moves`);
  return { wall, inPage: Number(await page.getAttribute('#status', 'data-run-ms')) };
}

// The file opened from disk, and "Vykreslit" pressed as soon as the page
// says "Opened", as a learner would: whatever the opening still has the
// page do is part of the press's time. The core has been warmed up first,
// as it is by the time a learner has picked a file.
async function pressWhenOpened(page) {
  await page.waitForSelector('html[data-core="warm"]');
  await page.setInputFiles('#open', commandFile);
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Opened'), null,
    { polling: 'raf' });
  return pageRun(page);
}

// A page measures its memory only when it is isolated from other sites'.
const ISOLATED = { 'Cross-Origin-Opener-Policy': 'same-origin', 'Cross-Origin-Embedder-Policy': 'require-corp' };
// Answers at once rather than at the browser's next garbage collection.
const EAGER_MEMORY = '--enable-blink-features=ForceEagerMeasureMemory';
const SCRUBS = 100;

// In the page, before its scripts: keeps every WebAssembly memory its
// instances export, the core's among them, in self.benchWasmMemories.
const KEEP_WASM_MEMORIES = `(() => {
  const memories = [];
  self.benchWasmMemories = memories;
  const keep = (result) => {
    const instance = result instanceof WebAssembly.Instance ? result : result.instance;
    for (const value of Object.values(instance.exports)) {
      if (value instanceof WebAssembly.Memory) memories.push(value);
    }
    return result;
  };
  for (const name of ['instantiate', 'instantiateStreaming']) {
    const original = WebAssembly[name];
    WebAssembly[name] = (...args) => original.apply(WebAssembly, args).then(keep);
  }
})()`;

// Megabytes the page uses now: what it says of its JavaScript (its worker's
// too), canvases and DOM, which leaves out the WebAssembly memory, and the
// WebAssembly memory of its core as it has grown. Null where the former
// cannot be had.
async function pageMemory(page) {
  const { measured, core } = await page.evaluate(async () => {
    const wasm = self.benchWasmMemories.reduce((sum, memory) => sum + memory.buffer.byteLength, 0);
    if (!self.crossOriginIsolated || !performance.measureUserAgentSpecificMemory) return { measured: null, core: wasm };
    return { measured: (await performance.measureUserAgentSpecificMemory()).bytes, core: wasm };
  });
  const megabytes = (bytes) => (bytes === null ? null : bytes / 2 ** 20);
  return { measured: megabytes(measured), core: megabytes(core) };
}

// The timeline set to SCRUBS moves, each from a frame of its own: the
// milliseconds until the input's handler is done and until the next frame.
function scrub(page) {
  return page.evaluate(async (count) => {
    const timeline = document.getElementById('timeline');
    const panel = document.getElementById('turtle-state');
    const last = Number(timeline.max);
    const nextFrame = () => new Promise((resolve) => requestAnimationFrame(() => {
      const afterFrame = new MessageChannel();
      afterFrame.port1.onmessage = () => resolve(performance.now());
      afterFrame.port2.postMessage(null);
    }));
    // The same moves at every run.
    let seed = 12345;
    const handled = [];
    const framed = [];
    for (let i = 0; i < count; ++i) {
      seed = (seed * 1103515245 + 12345) % 2147483648;
      const k = seed % (last + 1);
      await nextFrame();
      const start = performance.now();
      timeline.value = String(k);
      timeline.dispatchEvent(new Event('input'));
      handled.push(performance.now() - start);
      framed.push((await nextFrame()) - start);
      if (panel.dataset.moves !== String(k)) throw new Error(`move ${k} shown as ${panel.dataset.moves}`);
    }
    return { handled, framed };
  }, SCRUBS);
}

async function scrubbingAndMemory(site) {
  const server = await serveFolder(site, { headers: ISOLATED });
  const browser = await launchBrowser({ args: [EAGER_MEMORY] });
  await browser.context.addInitScript(KEEP_WASM_MEMORIES);
  try {
    const page = await freshPage(browser.context, server.url);
    await shownAfter(page, CHOOSE_EXAMPLE);
    const memory = { 'example in the editor': await pageMemory(page) };
    await pageRun(page);
    memory['after the run'] = await pageMemory(page);
    // A page of before the timeline is measured for its memory alone.
    if (await page.$('#timeline')) {
      const { handled, framed } = await scrub(page);
      memory[`after ${SCRUBS} moves shown`] = await pageMemory(page);
      const figures = (values) =>
        `median ${median(values).toFixed(1).padStart(5)} ms, worst ${Math.max(...values).toFixed(1)} ms`;
      console.log(`${`move k shown (${SCRUBS} k), handler`.padEnd(50)} ${figures(handled)}`);
      console.log(`${`move k shown (${SCRUBS} k), to the next frame`.padEnd(50)} ${figures(framed)}`);
    }
    const shown = (megabytes) => (megabytes === null ? 'not measured' : `${megabytes.toFixed(1)} MB`);
    for (const [when, { measured, core }] of Object.entries(memory)) {
      const total = measured === null ? '' : `, in all ${shown(measured + core)}`;
      console.log(`${`page memory, ${when}`.padEnd(50)} JavaScript and DOM ${shown(measured)}, core ${shown(core)}${total}`);
    }
  } finally {
    await browser.close();
    await server.close();
  }
}

// ROUNDS 0 leaves out the comparison with the native renderer.
if (Number(rounds) > 0) await againstNative();
await scrubbingAndMemory(site);

async function againstNative() {
  const folder = mkdtempSync(join(tmpdir(), 'zelva-web-bench-'));
  const server = await serveFolder(site);
  const browser = await launchBrowser();
  const figures = {};
  const note = (name, value) => (figures[name] ??= []).push(value);
  try {
    const { context } = browser;
    // One of each first, so that neither is timed cold from the disk.
    nativeRun(folder);
    (await freshPage(context, server.url)).close();
    for (let round = 0; round < Number(rounds); ++round) {
      note('native', nativeRun(folder));

      let page = await freshPage(context, server.url);
      note('example shown', await shownAfter(page, CHOOSE_EXAMPLE));
      let run = await pageRun(page);
      note('first press after the example', run.wall);
      note('first press after the example, page clock', run.inPage);
      await page.click('#clear');
      run = await pageRun(page);
      note('later press', run.wall);
      note('later press, page clock', run.inPage);
      await page.close();

      page = await freshPage(context, server.url);
      await paste(page);
      run = await pageRun(page);
      note('first press after a paste', run.wall);
      note('first press after a paste, page clock', run.inPage);
      await page.close();

      page = await freshPage(context, server.url);
      const opened = await openFromDisk(page);
      note('file shown', opened.shown);
      note('file shown, then a key taken', opened.key);
      await page.close();

      page = await freshPage(context, server.url);
      run = await pressWhenOpened(page);
      note('first press when the file is opened', run.wall);
      note('first press when the file is opened, page clock', run.inPage);
      await page.close();
    }
    const show = (values) => values.map((value) => value.toFixed(0)).join(' ');
    const native = median(figures.native);
    for (const [name, values] of Object.entries(figures)) {
      const ratio = name.includes('press') ? `  ${(median(values) / native).toFixed(2)} x native` : '';
      console.log(`${name.padEnd(50)} median ${median(values).toFixed(0).padStart(5)} ms${ratio}  (${show(values)})`);
    }
  } finally {
    await browser.close();
    await server.close();
    rmSync(folder, { recursive: true, force: true });
  }
}
