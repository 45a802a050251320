// The tools over the picture for everyone: axe-core finds no violation
// with them shown, in the light and the dark scheme; the keyboard alone
// reaches every one of them, and the picture's cursor moves with the arrow
// keys, which a click or Escape leaves to stepping the run.

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { describe, test } from 'node:test';
import { chooseExample, drawAndWait, setSource, waitIdle, withSharedPage } from './support/harness.js';
import { clickPicture, dragOnPicture, readout } from './support/picture_tools.js';
import { panel } from './support/watching.js';

const AXE = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const AXE_RULES = {
  runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'] },
};

describe('for everyone', () => {
  let page;
  withSharedPage((opened) => {
    page = opened;
  });

  for (const scheme of ['light', 'dark']) {
    test(`axe-core finds no violation with the grid, the readout, a measure and the description shown, ${scheme}`,
      async () => {
        await page.emulateMedia({ colorScheme: scheme });
        const background = await page.evaluate(() => getComputedStyle(document.documentElement).backgroundColor);
        assert.equal(background, scheme === 'dark' ? 'rgb(30, 29, 27)' : 'rgb(236, 233, 228)');
        await page.click('#clear');
        await chooseExample(page, 'tree');
        await drawAndWait(page);
        await page.waitForFunction(() => document.getElementById('description').textContent !== '');
        await page.check('#grid');
        await dragOnPicture(page, { px: 350, py: 350 }, { px: 420, py: 300 });
        await clickPicture(page, 350, 200);
        await waitIdle(page);
        await page.click('#zoom-in');
        await page.focus('#grid');
        await page.keyboard.press('Shift+Tab');
        if (!(await page.evaluate(() => 'axe' in window))) await page.evaluate(AXE);
        const found = await page.evaluate(async (rules) => {
          const { violations } = await window.axe.run(document, rules);
          return violations.map(({ id, nodes }) => `${id}: ${nodes.map(({ target }) => target.join(' ')).join(', ')}`);
        }, AXE_RULES);
        assert.deepEqual(found, []);
        await page.click('#zoom-out');
      });
  }

  test('the keyboard alone reaches every control over the picture, each showing its focus', async () => {
    const wanted = ['picture', 'grid', 'zoom-out', 'zoom', 'zoom-in', 'measure-copy', 'description'];
    await page.click('#clear');
    await drawAndWait(page);
    await dragOnPicture(page, { px: 350, py: 350 }, { px: 400, py: 350 });
    await page.focus('#draw');
    await page.evaluate(() => document.activeElement.blur());
    const reached = new Set();
    for (let i = 0; i < 60 && reached.size < wanted.length; ++i) {
      await page.keyboard.press('Tab');
      const { id, ring } = await page.evaluate(() => {
        const element = document.activeElement;
        return { id: element.id, ring: getComputedStyle(element).outlineStyle };
      });
      if (!wanted.includes(id)) continue;
      assert.notEqual(ring, 'none', `#${id} shows its focus`);
      reached.add(id);
    }
    assert.deepEqual([...reached].sort(), [...wanted].sort());
  });
});

describe('the keyboard on the picture', () => {
  let page;
  withSharedPage((opened) => {
    page = opened;
  });

  test('reached by Tab, the arrows move the cursor; Escape gives them back to stepping', async () => {
    await page.click('#clear');
    await setSource(page, 'p(1) f(100) r(90) f(100)\n');
    await drawAndWait(page);
    // The picture is reached from the control after it.
    await page.focus('#grid');
    await page.keyboard.press('Shift+Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'picture');
    await page.keyboard.press('ArrowUp');
    assert.deepEqual(await readout(page), { x: '0', y: '-1', px: '350', py: '349', colour: '#000000' });
    const movesBefore = (await panel(page)).moves;
    await page.keyboard.press('Enter');
    await waitIdle(page);
    assert.equal((await readout(page)).move, '1');
    assert.equal((await panel(page)).moves, '1');
    assert.notEqual(movesBefore, '1');
    await page.keyboard.press('Escape');
    await page.keyboard.press('ArrowRight');
    await waitIdle(page);
    assert.equal((await panel(page)).words, '3', 'the arrow steps the run again');
  });

  test('a click on the picture leaves the arrow keys to stepping', async () => {
    await page.click('#clear');
    await setSource(page, 'p(1) f(100) r(90) f(100)\n');
    await drawAndWait(page);
    await clickPicture(page, 350, 300);
    await waitIdle(page);
    assert.equal((await panel(page)).moves, '1');
    await page.keyboard.press('ArrowRight');
    await waitIdle(page);
    assert.equal((await panel(page)).words, '3');
  });
});
