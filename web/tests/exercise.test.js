// Exercises on the page: "Make an exercise" turns the editor's text into a
// link that holds its drawing, not its commands; opened, the link shows its
// title and instructions as text, its starter in the editor and its target
// faintly on a layer of its own, which never reaches the picture; and
// "Compare with the target" gives zelva-grade's verdict and first departure
// for the table of zelva-grade's own tests, the timeline standing at the
// departure with its command.

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { deflateSync } from 'node:zlib';
import { after, before, describe, test } from 'node:test';
import { ATTEMPTS, SQUARE, TRIANGLE, gradeResults, reportedLines } from './support/grade_table.js';
import { pngRgba } from './support/png.js';
import {
  bmpRgba, canvasRgba, downloaded, openPage, pictureDifference, renderBmp, renderTrace, sourceText, startSuite,
  typeSource,
} from './support/harness.js';

const AXE = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const RULES = { runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'] } };

const base64url = (bytes) => Buffer.from(bytes).toString('base64url');

// An exercise's fragment as the README writes its format, made here apart
// from the page: the target's calls from zelva-render --trace.
function exerciseFragment({ target, tolerance = 0, title = '', instructions = '', starter = null }) {
  const trace = `${renderTrace(Buffer.from(target)).calls.join('\n')}\n`;
  const fields = new URLSearchParams();
  if (starter !== null) fields.set('text', base64url(deflateSync(Buffer.from(starter))));
  fields.set('target', base64url(deflateSync(Buffer.from(trace))));
  fields.set('title', title);
  fields.set('instructions', instructions);
  if (tolerance > 0) fields.set('tolerance', String(tolerance));
  return `#${fields}`;
}

// Where a picture has ink (any pixel not white), as one flag a pixel, from RGBA.
const inkOf = (rgba) => Array.from({ length: rgba.length / 4 },
  (_, i) => rgba[4 * i] !== 255 || rgba[4 * i + 1] !== 255 || rgba[4 * i + 2] !== 255);

describe('exercises', () => {
  let suite;
  before(async () => {
    suite = await startSuite();
  });
  after(() => suite.close());

  test('a link made of the editor\'s text opens with its starter, its words as text and its target faint', async () => {
    const TITLE = 'A <b>square</b> & <img src=x onerror="document.title=1">';
    const INSTRUCTIONS = 'Draw it <script>alert(1)</script>\nside 100, clockwise.';
    const STARTER = 'p(1)\nf(100)\n';
    const maker = await openPage(suite);
    await typeSource(maker, SQUARE);
    await maker.click('#exercise-maker summary');
    await maker.fill('#exercise-title', TITLE);
    await maker.fill('#exercise-instructions', INSTRUCTIONS);
    await maker.fill('#exercise-tolerance', '3');
    await maker.fill('#exercise-starter', STARTER);
    await maker.click('#make-exercise');
    await maker.waitForFunction(() => document.getElementById('exercise-link').value !== '');
    const link = await maker.inputValue('#exercise-link');
    await maker.close();
    // The solution's commands are nowhere in the link.
    assert.doesNotMatch(decodeURIComponent(link), /f\(100\)|r\(90\)/);
    assert.match(link, /tolerance=3/);

    const page = await openPage(suite, link.slice(link.indexOf('#')));
    assert.equal(await sourceText(page), STARTER);
    assert.equal(await page.textContent('#exercise-shown-title'), TITLE);
    assert.equal(await page.textContent('#exercise-shown-instructions'), INSTRUCTIONS);
    assert.equal(await page.$$eval('#exercise img, #exercise b, #exercise script', (found) => found.length), 0);
    // The target's ink alone on its layer, faint, and the rest transparent.
    const targetRgba = bmpRgba(renderBmp(Buffer.from(SQUARE)));
    const layer = await canvasRgba(page, 'target');
    const targetInk = inkOf(targetRgba);
    const layerInk = Array.from({ length: layer.length / 4 }, (_, i) => layer[4 * i + 3] !== 0);
    assert.deepEqual(layerInk, targetInk);
    assert.ok(await page.$eval('#target', (canvas) => !canvas.hidden && Number(getComputedStyle(canvas).opacity) < 0.5));
    await page.uncheck('#show-target');
    assert.equal(await page.$eval('#target', (canvas) => canvas.hidden), true);
    await page.check('#show-target');
    // Never in the picture: shown, saved as BMP and as PNG, it is the starter's alone.
    const starterRgba = bmpRgba(renderBmp(Buffer.from(STARTER)));
    assert.equal(pictureDifference(await canvasRgba(page), starterRgba), '');
    for (const format of ['bmp', 'png']) {
      await page.selectOption('#format', format);
      const saved = await downloaded(page, () => page.click('#save'));
      const pixels = format === 'bmp' ? bmpRgba(saved.bytes) : await pngRgba(page, saved.bytes);
      assert.equal(pictureDifference(pixels, starterRgba), '', format);
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('an exercise without a starter opens with an empty editor', async () => {
    const page = await openPage(suite, exerciseFragment({ target: TRIANGLE, title: 'Triangle' }));
    assert.equal(await sourceText(page), '');
    assert.equal(await page.isVisible('#exercise'), true);
    await page.close();
  });

  // The rows of one target and tolerance share a tab.
  const groups = new Map();
  for (const row of ATTEMPTS) {
    const key = `${row.target}\u0000${row.tolerance}`;
    groups.set(key, [...(groups.get(key) ?? []), row]);
  }
  for (const rows of groups.values()) {
    const { target, tolerance } = rows[0];
    test(`Compare gives zelva-grade's verdict and departure: ${rows.map((row) => row.name).join(', ')}`, async () => {
      const page = await openPage(suite, exerciseFragment({ target, tolerance }));
      for (const row of rows) {
        const [expected] = JSON.parse(gradeResults(row));
        await typeSource(page, row.attempt);
        await page.click('#compare');
        const verdict = await page.$eval('#verdict', (element) => ({ ...element.dataset, text: element.textContent }));
        assert.equal(verdict.verdict, expected.verdict, row.name);
        assert.equal(verdict.move, expected.move === null ? '' : String(expected.move), row.name);
        const differences = await page.$eval('#differences', (canvas) => !canvas.hidden);
        assert.equal(differences, ['differs', 'close'].includes(expected.verdict), row.name);
        assert.equal(await page.isVisible('#legend'), differences, row.name);
        // The lines missing and extra, as zelva-grade's report lists them.
        const listed = await page.$eval('#differing-lines', (element) => [...element.children]
          .flatMap((child) => (child.tagName === 'UL' ? [...child.children].map((item) => item.textContent) : [child.textContent])));
        assert.deepEqual(listed, differences ? reportedLines(row) : [], row.name);
        if (expected.verdict !== 'differs' || expected.move === null) continue;
        // The timeline at the departure, its command highlighted where zelva-grade points.
        assert.equal(await page.inputValue('#timeline'), String(expected.move), row.name);
        assert.equal(await page.getAttribute('#turtle-state', 'data-moves'), String(expected.move), row.name);
        assert.equal(await page.textContent('#turtle-state [data-field="where"]'),
          `at ${expected.line}:${expected.column}`, row.name);
        assert.match(verdict.text, new RegExp(`line ${expected.line}, column ${expected.column}`), row.name);
      }
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }

  test('axe-core finds no violation with a comparison that differs shown and the exercise form open', async () => {
    const attempt = ATTEMPTS.find((row) => row.name === 'a side a pixel short');
    const page = await openPage(suite, exerciseFragment({
      target: attempt.target, title: 'Square', instructions: 'Side 100.', starter: attempt.attempt,
    }));
    await page.click('#compare');
    await page.waitForSelector('#verdict[data-verdict="differs"]');
    await page.click('#exercise-maker summary');
    await page.evaluate(AXE);
    const found = await page.evaluate(async (rules) => (await window.axe.run(document, rules)).violations
      .map(({ id, nodes }) => `${id}: ${nodes.map(({ target }) => target.join(' ')).join(', ')}`), RULES);
    assert.deepEqual(found, []);
    await page.close();
  });

  test('the key named on the Compare button compares', async () => {
    const page = await openPage(suite, exerciseFragment({ target: SQUARE, starter: SQUARE }));
    const keys = await page.getAttribute('#compare', 'aria-keyshortcuts');
    await page.focus('#source');
    await page.keyboard.press(keys);
    await page.waitForSelector('#verdict[data-verdict="same-picture"]');
    await page.close();
  });
});
