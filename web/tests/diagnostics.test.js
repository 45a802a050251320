// The check beside the editor marks what zelva-render --check reports and
// lists it as "line:column: text"; a click on a finding in the list puts
// the cursor there.

import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  drawAndWait, listedFindings, renderFindings, typeSource, waitChecked, withSharedPage,
} from './support/harness.js';

// A mistake of most kinds zelva-render --check knows, some after
// characters of several bytes, so that byte columns and text indexes part.
const MISTAKES = [
  'p(1) č f(10) F(10)',
  'žluť f() c(300,-5,0x1FF) f(99999999999)',
  'r(90) f(1,2) f(08)',
  'f(10)) l(45) q(1) f(20)',
].join('\n');

const listed = listedFindings;

describe('the check', () => {
  let page;
  withSharedPage((opened) => {
    page = opened;
  });

  test('lists zelva-render --check\'s findings in order', async () => {
    await typeSource(page, MISTAKES);
    const expected = renderFindings(Buffer.from(MISTAKES));
    assert.ok(expected.length >= 8, expected.join('\n'));
    assert.deepEqual(await listed(page), expected);
  });

  test('follows the move limit: the first command the limit leaves out is named', async () => {
    await typeSource(page, 'p(1) f(10) f(10) c(255,0,0) f(10)');
    await page.fill('#limit', '2');
    await page.click('#source');
    await waitChecked(page);
    const expected = renderFindings(Buffer.from('p(1) f(10) f(10) c(255,0,0) f(10)'), { moveLimit: 2 });
    assert.equal(expected.length, 1);
    assert.deepEqual(await listed(page), expected);
    await page.fill('#limit', '1000000');
    await page.click('#source');
    await waitChecked(page);
  });

  test('a click on a finding puts the cursor at its line and byte column', async () => {
    await typeSource(page, MISTAKES);
    await listed(page);
    const buttons = await page.$$('.cm-panel-lint li.cm-diagnostic-warning');
    const lines = MISTAKES.split('\n');
    for (const button of buttons) {
      const [line, column] = (await button.textContent()).split(':').map(Number);
      await button.click();
      // The index of that byte, found through Node's own UTF-8 encoder.
      const before = lines.slice(0, line - 1).reduce((sum, text) => sum + text.length + 1, 0);
      const bytes = Buffer.from(lines[line - 1]);
      const expected = before + bytes.subarray(0, column - 1).toString().length;
      const caret = await page.$eval('#source', (editor) => [
        document.activeElement === editor, editor.selectionStart, editor.selectionEnd,
      ]);
      assert.deepEqual(caret, [true, expected, expected], `${line}:${column}`);
    }
  });

  test('a long check under way gives way to a run, and is made again after it', async () => {
    // Some 4 MB, whose check takes a while; its findings are at its end.
    const bytes = Buffer.from(`p(1)${'f(1)r(1)'.repeat(500000)}F(2) f(08)`);
    await page.setInputFiles('#open', { name: 'long.txt', mimeType: 'text/plain', buffer: bytes });
    // Opened: its check has been sent to the worker.
    await page.waitForFunction(() => document.getElementById('status').textContent === 'Opened long.txt.');
    await drawAndWait(page);
    await waitChecked(page);
    assert.deepEqual(await listed(page), renderFindings(bytes));
  });

  // A long check under way, and a short text opened meanwhile, whose check
  // waits behind it; then a run at once, which the long one gives way to.
  test('a long check given way to a run, a newer text waiting, is made after it of the newer text', async () => {
    // 16 MB of mistakes: its check takes a while.
    const long = Buffer.from('x)'.repeat(8000000));
    const short = Buffer.from('q(5) p(1) f(10) F(2)');
    for (const [name, bytes] of [['long.txt', long], ['short.txt', short]]) {
      await page.setInputFiles('#open', { name, mimeType: 'text/plain', buffer: bytes });
      await page.waitForFunction((opened) => document.getElementById('status').textContent === opened, `Opened ${name}.`);
    }
    await drawAndWait(page);
    await waitChecked(page).catch(() => assert.fail('no check of the text in the editor came after the run'));
    assert.deepEqual(await listed(page), renderFindings(short));
  });

  test('a file full of mistakes lists the first thousand and counts the rest', async () => {
    await typeSource(page, 'x)'.repeat(1500));
    const items = await listed(page);
    assert.equal(items.length, 1000);
    assert.equal(items[0], renderFindings(Buffer.from('x)'))[0]);
    assert.match(await page.textContent('#check-state'), /… and 500 more/);
  });
});
