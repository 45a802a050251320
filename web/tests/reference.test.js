// The language at hand: "The language" (or F1, from the editor too) shows a
// short reference of the five commands, the number forms and the starting
// state in a named region beside the editor, the focus left where it was;
// what it says of numbers and of the start is what zelva-render does.

import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { renderTrace, withSharedPage } from './support/harness.js';

// Each number the reference writes out, and the value it says it reads as.
const NUMBERS = [['100', 100], ['0x64', 100], ['0144', 100], ['050', 40], ['-010', -8], ['4294967296', 0],
  ['2147483648', -2147483648]];

const expanded = (page) => page.getAttribute('#show-reference', 'aria-expanded');

describe('the language\'s reference', () => {
  let page;
  withSharedPage((opened) => {
    page = opened;
  });

  test('a click on "The language" shows it as a named region, and another hides it', async () => {
    assert.equal(await page.getAttribute('#show-reference', 'aria-controls'), 'reference');
    assert.equal(await page.getAttribute('#show-reference', 'aria-keyshortcuts'), 'F1');
    assert.equal(await page.isVisible('#reference'), false);
    assert.equal(await expanded(page), 'false');
    await page.click('#show-reference');
    assert.equal(await page.isVisible('#reference'), true);
    assert.equal(await expanded(page), 'true');
    assert.equal(await page.getByRole('region', { name: 'The language at hand' }).count(), 1);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'show-reference');
    await page.click('#show-reference');
    assert.equal(await page.isVisible('#reference'), false);
    assert.equal(await expanded(page), 'false');
  });

  test('F1 in the editor shows and hides it, the focus staying in the text', async () => {
    await page.click('#source');
    await page.keyboard.press('F1');
    assert.equal(await page.isVisible('#reference'), true);
    const inEditor = () => page.evaluate(() => document.activeElement.id === 'source'
      && document.getElementById('source').shadowRoot.activeElement.classList.contains('cm-content'));
    assert.equal(await inEditor(), true);
    await page.keyboard.press('F1');
    assert.equal(await page.isVisible('#reference'), false);
    assert.equal(await inEditor(), true);
  });

  test('names the five commands, and says of numbers and the start what zelva-render does', async () => {
    await page.click('#show-reference');
    const text = (await page.textContent('#reference')).replace(/\s+/g, ' ');
    for (const command of ['f(n)', 'r(n)', 'l(n)', 'p(n)', 'c(r,g,b)']) assert.ok(text.includes(command), command);
    assert.match(text, /centre of the 700 x 700 picture, facing up, its pen invisible/);
    // A run of p(1) f(10) alone goes up from the centre.
    assert.deepEqual(renderTrace(Buffer.from('p(1) f(10)')).end, { commands: 2, words: 2, moves: 1, heading: -90, x: 0, y: -10 });
    for (const [written, value] of NUMBERS) {
      assert.ok(text.includes(`${written} is ${value}`), `the reference gives ${written} as ${value}`);
      // Facing right, a forward move of the number goes that far along x.
      const { end } = renderTrace(Buffer.from(`r(90) f(${written})`));
      assert.equal(end.x, value, written);
    }
    await page.click('#show-reference');
  });
});
