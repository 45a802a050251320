// Grading a class on the page: a folder of attempts chosen (its .txt files,
// not those of a folder inside it), or files chosen one by one, graded
// against the open exercise's target give the table and the results.json
// of zelva-grade for the same files, byte for byte, its thumbnails the
// report's pictures; a file zelva-grade refuses is a failed row with its
// words, and never stops the rest; axe-core finds no violation with the
// table shown.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { deflateSync } from 'node:zlib';
import { after, before, describe, test } from 'node:test';
import { ATTEMPTS, GRADE, SQUARE } from './support/grade_table.js';
import { downloaded, openPage, renderTrace, startSuite } from './support/harness.js';
import { canvasPixels, pngRgba } from './support/png.js';

const AXE = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const RULES = { runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'] } };

const base64url = (bytes) => Buffer.from(bytes).toString('base64url');
const fragmentFor = (target) => `#${new URLSearchParams({
  target: base64url(deflateSync(Buffer.from(`${renderTrace(Buffer.from(target)).calls.join('\n')}\n`))),
  title: 'Square', instructions: '',
})}`;

// zelva-grade's results.json for `attempts` (as given on its command line,
// from `folder`) against `target`, a path from there.
function gradeResults(folder, target, attempts) {
  try {
    execFileSync(GRADE, ['--report', 'report', target, ...attempts], { cwd: folder, stdio: 'ignore' });
  } catch (error) {
    if (error.status !== 1) throw error;
  }
  return readFileSync(join(folder, 'report', 'results.json'), 'utf8');
}

describe('grading a class on the page', () => {
  let suite;
  let folder;
  const squareRows = ATTEMPTS.filter((row) => row.target === SQUARE);
  before(async () => {
    suite = await startSuite();
    folder = mkdtempSync(join(tmpdir(), 'zelva-web-class-'));
    writeFileSync(join(folder, 'target.txt'), SQUARE);
    mkdirSync(join(folder, 'class', 'inner'), { recursive: true });
    squareRows.forEach((row, i) => writeFileSync(join(folder, 'class', `${String(i).padStart(2, '0')} ${row.name}.txt`), row.attempt));
    writeFileSync(join(folder, 'class', 'binary.txt'), Buffer.from('p(1) f(100)\0'));
    writeFileSync(join(folder, 'class', 'notes.md'), 'f(100)');
    writeFileSync(join(folder, 'class', 'inner', 'left out.txt'), 'f(100)');
  });
  after(async () => {
    rmSync(folder, { recursive: true, force: true });
    await suite.close();
  });

  // What the page shows and gives for the attempts `choose` chooses; with
  // `report`, its thumbnails each checked against the report's picture.
  async function gradedOnPage(choose, report = null) {
    const page = await openPage(suite, fragmentFor(SQUARE));
    await choose(page);
    await page.waitForSelector('#download-results-json:not([disabled])', { timeout: 60_000 });
    const { bytes } = await downloaded(page, () => page.click('#download-results-json'));
    const rows = await page.$$eval('#grade-rows tr', (trs) => trs.map((tr) => [tr.cells[0].textContent, tr.dataset.verdict]));
    const csv = (await downloaded(page, () => page.click('#download-results-csv'))).bytes.toString();
    if (report) {
      await assertReportPictures(page, report, rows.length);
      // The table of grades shown, the page holds to WCAG 2 A and AA.
      await page.evaluate(AXE);
      const found = await page.evaluate(async (rules) => (await window.axe.run(document, rules)).violations
        .map(({ id, nodes }) => `${id}: ${nodes.map(({ target }) => target.join(' ')).join(', ')}`), RULES);
      assert.deepEqual(found, []);
    }
    assert.deepEqual(page.errors, []);
    await page.close();
    return { json: bytes.toString(), rows, csv };
  }

  // Each row's thumbnails (the attempt's picture, its differences) are the
  // report's pictures of that attempt, the Nth, pixel for pixel.
  async function assertReportPictures(page, report, count) {
    const files = readdirSync(report);
    for (let n = 1; n <= count; ++n) {
      for (const [column, suffix] of [[6, '-thumbnail.png'], [7, '-differences-thumbnail.png']]) {
        const file = files.find((name) => Number(name.split('-')[0]) === n && name.endsWith(suffix)
          && (suffix !== '-thumbnail.png' || !name.endsWith('-differences-thumbnail.png')));
        const selector = `#grade-rows tr:nth-child(${n}) td:nth-child(${column}) canvas`;
        const shown = await page.$(selector);
        assert.equal(Boolean(shown), Boolean(file), `row ${n}, ${suffix}`);
        if (!file) continue;
        const expected = await pngRgba(page, readFileSync(join(report, file)));
        assert.ok((await canvasPixels(page, selector)).equals(expected), `row ${n}: ${file}`);
      }
    }
  }

  test('a folder chosen gives zelva-grade\'s results.json and its table', async () => {
    const expected = gradeResults(folder, 'target.txt', ['class']);
    const graded = await gradedOnPage((page) => page.setInputFiles('#grade-folder', join(folder, 'class')),
      join(folder, 'report'));
    assert.equal(graded.json, expected);
    const fields = JSON.parse(expected);
    assert.equal(fields.length, squareRows.length + 1);
    assert.deepEqual(graded.rows, fields.map(({ attempt, verdict }) => [attempt, verdict]));
    assert.equal(fields.find(({ attempt }) => attempt.endsWith('binary.txt')).verdict, 'failed');
    assert.equal(graded.csv.split('\r\n').length, fields.length + 2);
  });

  test('files chosen one by one, in any order, give zelva-grade\'s results.json for them in the order of their names', async () => {
    const names = ['binary.txt', '02 a side a pixel short.txt', '00 identical.txt', 'notes.md'];
    const expected = gradeResults(join(folder, 'class'), '../target.txt', [...names].sort());
    const graded = await gradedOnPage((page) => page.setInputFiles('#grade-files', names.map((name) => join(folder, 'class', name))));
    assert.equal(graded.json, expected);
  });
});
