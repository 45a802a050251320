// What the browser tests share: the built page served and a browser for each
// test file, the page's picture as RGBA bytes, and zelva-render's pictures
// and findings for the same command files, the reference the page must meet.

import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import { launchBrowser } from './browser.js';
import { serveFolder } from './static_server.js';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '../../..');
export const SITE = process.env.ZELVA_WEB_SITE ?? join(ROOT, 'dist/web');
export const RENDER = process.env.ZELVA_RENDER ?? join(ROOT, 'build/tools/zelva-render/zelva-render');
export const EXAMPLES = join(SITE, 'examples');
export const SIZE = 700;

// The served page and a browser, for one test file's before() and after().
export async function startSuite() {
  const server = await serveFolder(SITE);
  const browser = await launchBrowser();
  return {
    server,
    browser,
    close: async () => {
      await browser.close();
      await server.close();
    },
  };
}

// For a describe block whose tests share one tab: the page served, a
// browser and the tab opened before its tests, all closed after them.
// `use` gets the tab, and the suite for any other tab a test opens.
export function withSharedPage(use) {
  let suite;
  before(async () => {
    suite = await startSuite();
    use(await openPage(suite), suite);
  });
  after(() => suite.close());
}

// A new tab on the page (plus `fragment`), ready once the page says so.
// Errors the page throws fail the test that looks at `page.errors`.
export async function openPage(suite, fragment = '') {
  const page = await suite.browser.context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.goto(suite.server.url + fragment);
  await waitIdle(page);
  return page;
}

export async function waitIdle(page, timeout = 60_000) {
  await page.waitForSelector('html[data-state="idle"]', { timeout });
}

// Presses "Vykreslit" and waits for the run's end.
export async function drawAndWait(page) {
  await page.click('#draw');
  await waitIdle(page);
}

// The editor's text, through the face the page gives its host #source: its
// `value`, which set replaces the whole text as typing would.
export function sourceText(page) {
  return page.$eval('#source', (editor) => editor.value);
}

export async function setSource(page, text) {
  await page.$eval('#source', (editor, value) => {
    editor.value = value;
  }, text);
}

// Puts text in the editor as typing would, then waits for the check of it.
export async function typeSource(page, text) {
  await setSource(page, text);
  await waitChecked(page);
}

export async function waitChecked(page) {
  await page.waitForFunction(() => {
    const state = document.getElementById('check-state').textContent;
    return state !== '' && !state.includes('checking');
  });
}

// The findings in the editor's list of them (opened if it is not), each as
// the list shows it: "LINE:COLUMN: TEXT".
export async function listedFindings(page) {
  return (await listedDiagnostics(page)).map(({ text }) => text);
}

// The same with the severity lint shows each with: 'warning' or 'info'.
export async function listedDiagnostics(page) {
  if (await page.getAttribute('#findings-list', 'aria-expanded') !== 'true') await page.click('#findings-list');
  return page.$$eval('.cm-panel-lint li.cm-diagnostic', (items) => {
    // With no finding, lint's list holds its one line that says so.
    if (document.getElementById('check-state').dataset.total === '0' && items.length === 1) return [];
    return items.map((item) => ({
      severity: [...item.classList].find((name) => name.startsWith('cm-diagnostic-')).slice('cm-diagnostic-'.length),
      text: item.querySelector('.cm-diagnosticText').textContent,
    }));
  });
}

// Chooses an example; where the editor held a text of the learner's own,
// the page asks first, and is told yes. Done once the editor holds the
// example (its length tells) and its check has come.
export async function chooseExample(page, name) {
  await page.selectOption('#example', name);
  if (await page.$eval('#replace-dialog', (dialog) => dialog.open)) await page.click('#replace-yes');
  const length = readFileSync(join(EXAMPLES, `${name}.txt`), 'utf8').replace(/\r\n?/g, '\n').length;
  await page.waitForFunction((expected) => document.getElementById('source').value.length === expected, length);
  await waitChecked(page);
}

// A canvas's pixels (the picture's unless `id` names another), RGBA row by
// row from the top.
export async function canvasRgba(page, id = 'picture') {
  const base64 = await page.evaluate((id) => {
    const { data } = document.getElementById(id).getContext('2d').getImageData(0, 0, 700, 700);
    let binary = '';
    for (let i = 0; i < data.length; i += 0x8000) binary += String.fromCharCode(...data.subarray(i, i + 0x8000));
    return btoa(binary);
  }, id);
  return Buffer.from(base64, 'base64');
}

// A 32-bit 700 x 700 BMP's pixels, RGBA row by row from the top.
export function bmpRgba(bmp) {
  const offset = bmp.readUInt32LE(10);
  const rgba = Buffer.alloc(SIZE * SIZE * 4);
  for (let row = 0; row < SIZE; ++row) {
    const stored = offset + (SIZE - 1 - row) * SIZE * 4;
    for (let x = 0; x < SIZE; ++x) {
      const from = stored + x * 4;
      const to = (row * SIZE + x) * 4;
      rgba[to] = bmp[from + 2];
      rgba[to + 1] = bmp[from + 1];
      rgba[to + 2] = bmp[from];
      rgba[to + 3] = 255;
    }
  }
  return rgba;
}

// "" when the pictures agree, else how many pixels differ and the first.
export function pictureDifference(actual, expected) {
  let count = 0;
  let first = '';
  for (let i = 0; i < SIZE * SIZE * 4; i += 4) {
    if (actual.readUInt32BE(i) === expected.readUInt32BE(i)) continue;
    if (count++ === 0) {
      const pixel = i / 4;
      first = ` first at (${pixel % SIZE}, ${Math.floor(pixel / SIZE)}): ` +
        `${actual.subarray(i, i + 4).toString('hex')} instead of ${expected.subarray(i, i + 4).toString('hex')}`;
    }
  }
  return count === 0 ? '' : `${count} pixels differ;${first}`;
}

function scratch(work) {
  const folder = mkdtempSync(join(tmpdir(), 'zelva-web-test-'));
  try {
    return work(folder);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// Runs zelva-render in a scratch folder on a command file (a path, or
// bytes to write to one) with `options(folder)` (and --move-limit when
// given); returns what `result(folder, output)` makes of it, `output`
// being its standard output.
function render(commandFile, options, moveLimit, result) {
  return scratch((folder) => {
    const input = typeof commandFile === 'string' ? commandFile : join(folder, 'input.txt');
    if (input !== commandFile) writeFileSync(input, commandFile);
    const limit = moveLimit === undefined ? [] : ['--move-limit', String(moveLimit)];
    const out = execFileSync(RENDER, [...limit, ...options(folder), '--work-file', join(folder, 'data.txt'), input],
      { maxBuffer: 1 << 30 });
    return result(folder, out);
  });
}

// The bytes zelva-render --output saves as `name`, whose ending says how.
function renderSaved(commandFile, name, moveLimit) {
  return render(commandFile, (folder) => ['--output', join(folder, name)], moveLimit,
    (folder) => readFileSync(join(folder, name)));
}

// zelva-render's BMP and SVG of a command file (a path, or bytes).
export const renderBmp = (commandFile, { moveLimit } = {}) => renderSaved(commandFile, 'picture.bmp', moveLimit);
export const renderSvg = (commandFile, { moveLimit } = {}) => renderSaved(commandFile, 'picture.svg', moveLimit);

// zelva-render --trace of a command file (a path, or bytes), as { calls,
// end }: calls are its lines before the last ("lineto 350 340", ...); end
// holds the figures of its last line ("end commands C words W moves M
// heading H x X y Y") by name, as numbers.
export function renderTrace(commandFile, { moveLimit } = {}) {
  return render(commandFile, () => ['--trace'], moveLimit, (folder, out) => {
    const calls = out.toString().trimEnd().split('\n');
    const words = calls.pop().split(' ');
    const end = {};
    for (let i = 1; i + 1 < words.length; i += 2) end[words[i]] = Number(words[i + 1]);
    return { calls, end };
  });
}

// zelva-render --describe's text for a command file (a path, or bytes).
export function renderDescription(commandFile, { moveLimit } = {}) {
  return render(commandFile, () => ['--describe'], moveLimit, (folder, out) => out.toString());
}

// zelva-render --check's findings for bytes, each as { at, severity, text }:
// "LINE:COLUMN" (or '' for the file as a whole), 'warning' or 'note', and
// the text after them.
export function renderDiagnostics(bytes, { moveLimit } = {}) {
  return scratch((folder) => {
    const input = join(folder, 'input.txt');
    writeFileSync(input, bytes);
    const limit = moveLimit === undefined ? [] : ['--move-limit', String(moveLimit)];
    const { stderr, status } = spawnSync(RENDER, ['--check', ...limit, '--work-file', join(folder, 'data.txt'), input]);
    if (status !== 0) throw new Error(`zelva-render --check failed: ${stderr}`);
    return stderr.toString().split('\n').filter(Boolean).map((line) => {
      const [, at, severity, text] = line.slice(input.length + 1).trimStart().match(/^(?:(\d+:\d+): )?(warning|note): (.*)$/s);
      return { at: at ?? '', severity, text };
    });
  });
}

// The same, each as "LINE:COLUMN: TEXT" (or TEXT alone for the file as a
// whole), the form the page lists them in.
export function renderFindings(bytes, options = {}) {
  return renderDiagnostics(bytes, options).map(({ at, text }) => (at ? `${at}: ${text}` : text));
}

// The name and bytes of the download that `action` starts.
export async function downloaded(page, action) {
  const folder = page.context().downloads;
  if (!folder) {
    const [download] = await Promise.all([page.waitForEvent('download'), action()]);
    return { name: download.suggestedFilename(), bytes: readFileSync(await download.path()) };
  }
  // Firefox over BiDi: playwright reports no download that a link to a
  // blob starts, so the file is taken from the folder the browser saves
  // into once the browser has finished it (no ".part" left), and removed,
  // so that the next one of its name keeps that name.
  await action();
  let seen = '';
  for (const started = Date.now(); ; await new Promise((resolve) => setTimeout(resolve, 25))) {
    const names = existsSync(folder) ? readdirSync(folder) : [];
    const name = names.find((each) => !each.endsWith('.part'));
    // Finished: no ".part", and the same size as at the look before.
    const now = name && !names.some((each) => each.endsWith('.part')) ? `${name} ${statSync(join(folder, name)).size}` : '';
    if (now && now === seen) {
      const bytes = readFileSync(join(folder, name));
      rmSync(join(folder, name));
      return { name, bytes };
    }
    seen = now;
    if (Date.now() - started > 30_000) throw new Error(`no download in ${folder}: ${names.join(', ')}`);
  }
}
