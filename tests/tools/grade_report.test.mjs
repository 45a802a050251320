// zelva-grade --report on a folder of 30 attempts: its index.html passes
// an offline HTML validator (Debian's tidy) and axe-core's checks of WCAG 2
// A and AA in Chromium, opened from the folder with nothing fetched from
// anywhere else and every picture shown; results.csv and results.json hold
// the verdicts of the standard output. Run by the web stage of
// scripts/test.sh, beside the page's browser tests, whose browser it
// borrows (web/tests/support/browser.js).

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { launchBrowser } from '../../web/tests/support/browser.js';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const GRADE = process.env.ZELVA_GRADE ?? join(ROOT, 'build/tools/zelva-grade/zelva-grade');
const AXE = readFileSync(createRequire(join(ROOT, 'web/package.json')).resolve('axe-core/axe.min.js'), 'utf8');
const RULES = { runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'] } };

const lines = (...commands) => commands.map((command) => `${command}\n`).join('');
// A triangle whose corners are reached exactly going either way round.
const TARGET = lines('p(1)', 'f(100)', 'r(121)', 'f(196)', 'r(149)', 'f(168)');
const ATTEMPTS = [
  TARGET,
  lines('p(1)', 'r(90)', 'f(168)', 'l(149)', 'f(196)', 'l(121)', 'f(100)'),
  lines('p(0)', 'f(100)', 'p(1)', 'r(180)', 'f(100)', 'l(90)', 'f(168)', 'l(149)', 'f(196)'),
  lines('p(1)', 'f(100)', 'r(121)', 'f(196)', 'p(0)', 'r(149)', 'f(168)', 'p(1)', 'l(180)', 'f(168)'),
  lines('p(1)', 'f(99)', 'r(121)', 'f(196)', 'r(149)', 'f(168)'),
  lines('p(1)', 'f(100)', 'r(122)', 'f(196)', 'r(149)', 'f(168)'),
  lines('p(1)', 'c(0,0,255)', 'f(100)', 'r(121)', 'f(196)', 'r(149)', 'f(168)'),
  lines('p(1)', 'f(100)', 'r(121)', 'f(196)'),
  `${TARGET}l(90)\nf(40)\n`,
  // One pixel more: close within the tolerance of 3.
  `${TARGET}l(90)\nf(2)\n`,
  lines('p(3)', 'f(100)', 'r(121)', 'f(196)', 'r(149)', 'f(168)'),
  // Mistakes for the check: a word that is no command, a number stuck to a word.
  lines('p(1)', 'go(5)', 'f(100)', 'r(121)', 'f(196)', 'r(149)', 'f(168)'),
  lines('p(1)', 'f(100px)', 'r(121)', 'f(196)', 'r(149)', 'f(168)'),
];

let folder;
let browser;
let graded;

function grade(...options) {
  const run = spawnSync(GRADE, [...options, '--report', join(folder, 'report'), join(folder, 'target.txt'),
    join(folder, 'class')], { encoding: 'utf8' });
  assert.equal(run.status, 1, run.stderr);
  return run.stdout.trimEnd().split('\n');
}

before(async () => {
  folder = mkdtempSync(join(tmpdir(), 'zelva-grade-report-'));
  writeFileSync(join(folder, 'target.txt'), TARGET);
  mkdirSync(join(folder, 'class'));
  // 30 attempts: each kind several times, names that need escaping among them.
  for (let i = 0; i < 27; ++i) {
    const name = i === 3 ? `zoë & <friends> "${i}".txt` : `pupil-${String(i).padStart(2, '0')}.txt`;
    writeFileSync(join(folder, 'class', name), ATTEMPTS[i % ATTEMPTS.length]);
  }
  writeFileSync(join(folder, 'class', 'binary.txt'), Buffer.from([0x70, 0x00, 0x31]));
  mkdirSync(join(folder, 'class', 'a-folder.txt'));
  writeFileSync(join(folder, 'class', 'empty.txt'), '');
  graded = grade('--tolerance', '3');
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  rmSync(folder, { recursive: true, force: true });
});

// The verdict of each attempt, by its name, as the standard output says it.
function printedVerdicts() {
  const words = { 'same picture': 'same-picture', 'same lines': 'same-lines', close: 'close', differs: 'differs', failed: 'failed' };
  return Object.fromEntries(graded.map((line) => {
    const [, name, verdict] = line.match(/^(.*?)(?::\d+:\d+)?: (same picture|same lines|close|differs|failed)\b/);
    return [name, words[verdict]];
  }));
}

// RFC 4180: fields split at commas outside quotes, "" a quote inside them.
function csvRows(text) {
  const rows = [];
  for (const line of text.split('\r\n').filter((row) => row !== '')) {
    const fields = [];
    let field = '';
    let quoted = false;
    for (let i = 0; i < line.length; ++i) {
      const c = line[i];
      if (quoted && c === '"' && line[i + 1] === '"') {
        field += '"';
        ++i;
      } else if (c === '"') {
        quoted = !quoted;
      } else if (c === ',' && !quoted) {
        fields.push(field);
        field = '';
      } else {
        field += c;
      }
    }
    fields.push(field);
    rows.push(fields);
  }
  return rows;
}

describe('zelva-grade --report on 30 attempts', () => {
  test('grades every attempt, each kind of verdict among them', () => {
    assert.equal(graded.length, 30);
    const verdicts = new Set(Object.values(printedVerdicts()));
    assert.deepEqual([...verdicts].sort(), ['close', 'differs', 'failed', 'same-lines', 'same-picture']);
  });

  test('results.json and results.csv hold the verdicts of the standard output', () => {
    const printed = printedVerdicts();
    const json = JSON.parse(readFileSync(join(folder, 'report/results.json'), 'utf8'));
    assert.deepEqual(Object.fromEntries(json.map((record) => [record.attempt, record.verdict])), printed);
    const fields = ['attempt', 'verdict', 'move', 'target_move', 'line', 'column', 'missing', 'extra', 'wrong_colour', 'error'];
    for (const record of json) assert.deepEqual(Object.keys(record), fields);
    const [header, ...rows] = csvRows(readFileSync(join(folder, 'report/results.csv'), 'utf8'));
    assert.deepEqual(header, fields);
    assert.deepEqual(Object.fromEntries(rows.map((row) => [row[0], row[1]])), printed);
    // The same records, null an empty field.
    assert.deepEqual(rows, json.map((record) => fields.map((name) => (record[name] === null ? '' : String(record[name])))));
  });

  test('index.html passes tidy without a warning', () => {
    const run = spawnSync('tidy', ['-q', '-e', join(folder, 'report/index.html')], { encoding: 'utf8' });
    assert.equal(run.error, undefined, 'tidy is not installed (Debian: tidy)');
    assert.equal(`${run.stdout}${run.stderr}`, '');
    assert.equal(run.status, 0);
  });

  test('index.html opens from its folder with every picture, fetches nothing else, and passes axe-core', async () => {
    const page = await browser.context.newPage();
    const fetched = [];
    const problems = [];
    page.on('request', (request) => fetched.push(request.url()));
    page.on('console', (message) => problems.push(`${message.type()}: ${message.text()}`));
    page.on('pageerror', (error) => problems.push(error.message));
    await page.goto(pathToFileURL(join(folder, 'report/index.html')).href);
    await page.waitForLoadState('load');
    assert.deepEqual(fetched.filter((url) => !url.startsWith('file:')), []);
    const pictures = await page.$$eval('img', (images) => images.map((image) => [image.getAttribute('src'), image.naturalWidth]));
    assert.ok(pictures.length > 30);
    assert.deepEqual(pictures.filter(([, width]) => width === 0), []);
    assert.deepEqual(problems, []);
    // Each attempt a row, its verdict as results.json says it.
    const rows = await page.$$eval('tbody tr', (all) => all.map((row) => row.dataset.verdict));
    assert.deepEqual(rows, Object.values(printedVerdicts()));
    await page.evaluate(AXE);
    const violations = await page.evaluate(async (rules) => (await window.axe.run(document, rules)).violations
      .map(({ id, nodes }) => `${id}: ${nodes.map(({ target }) => target.join(' ')).join(', ')}`), RULES);
    assert.deepEqual(violations, []);
    await page.close();
  });

  test('the page shows attempts\' names and findings as text', async () => {
    const html = readFileSync(join(folder, 'report/index.html'), 'utf8');
    assert.ok(html.includes('zoë &amp; &lt;friends&gt; &quot;3&quot;.txt'));
    assert.ok(html.includes('&quot;go&quot; is no command'));
    assert.ok(!html.includes('<friends>'));
  });
});
