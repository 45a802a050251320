// The page's address holds the command file and the move limit: opened
// elsewhere, it draws the same picture.

import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  EXAMPLES, bmpRgba, canvasRgba, chooseExample, openPage, pictureDifference, renderBmp, renderTrace, sourceText,
  startSuite, typeSource,
} from './support/harness.js';

// Text with characters of several bytes in a word that is no command (it
// swallows the r command after it); the link's limit ends the run early.
const TEXT = 'p(2) c(200,30,30)\nžlutá r(30) f(120) l(100) f(80)\nr(45) f(60) f(60)';

async function settledAddress(page) {
  await page.waitForFunction(() => location.hash.includes('text=') || location.hash.includes('example='));
  return page.url();
}

describe('the address', () => {
  let suite;
  before(async () => {
    suite = await startSuite();
  });
  after(() => suite.close());

  test('a link made from the editor draws the same text with the same limit', async () => {
    const maker = await openPage(suite);
    await typeSource(maker, TEXT);
    await maker.fill('#limit', '2');
    await maker.click('#source');
    await maker.waitForFunction(() => location.hash.includes('limit=2'));
    const link = await settledAddress(maker);
    await maker.close();

    const opener = await suite.browser.context.newPage();
    await opener.goto(link);
    // Opened, the link draws at once: the page goes from loading to running to idle.
    await opener.waitForFunction(() => document.getElementById('status').dataset.moves !== undefined);
    await opener.waitForSelector('html[data-state="idle"]');
    assert.equal(await sourceText(opener), TEXT);
    assert.equal(await opener.inputValue('#limit'), '2');
    assert.equal(await opener.getAttribute('#status', 'data-moves'), '2');
    const expected = renderBmp(Buffer.from(TEXT), { moveLimit: 2 });
    assert.equal(pictureDifference(await canvasRgba(opener), bmpRgba(expected)), '');
    await opener.close();
  });

  // [example, limit typed or none, the link's fragment]
  const EXAMPLE_LINKS = [['koch', null, '#example=koch'], ['tree', '50', '#example=tree&limit=50']];
  for (const [example, limit, fragment] of EXAMPLE_LINKS) {
    test(`an unchanged example is named in the link (${fragment}), and drawn when it is opened`, async () => {
      const maker = await openPage(suite);
      await chooseExample(maker, example);
      if (limit !== null) {
        await maker.fill('#limit', limit);
        await maker.click('#source');
        await maker.waitForFunction((wanted) => location.hash === wanted, fragment);
      }
      const link = await settledAddress(maker);
      assert.equal(new URL(link).hash, fragment);
      await maker.close();

      const opener = await suite.browser.context.newPage();
      await opener.goto(link);
      await opener.waitForFunction(() => document.getElementById('status').dataset.moves !== undefined);
      await opener.waitForSelector('html[data-state="idle"]');
      assert.equal(await opener.inputValue('#example'), example);
      assert.equal(await opener.inputValue('#limit'), limit ?? '1000000');
      const moveLimit = limit === null ? undefined : Number(limit);
      const { end } = renderTrace(join(EXAMPLES, `${example}.txt`), { moveLimit });
      assert.equal(await opener.getAttribute('#status', 'data-moves'), String(end.moves));
      const expected = renderBmp(join(EXAMPLES, `${example}.txt`), { moveLimit });
      assert.equal(pictureDifference(await canvasRgba(opener), bmpRgba(expected)), '');
      await opener.close();
    });
  }

  test('a text too long for a link leaves the address without one, and says so', async () => {
    const page = await openPage(suite);
    // Random digits do not deflate: far past the link's limit.
    let text = '';
    for (let i = 0; i < 200000; ++i) text += `f(${Math.floor(Math.random() * 1e9)})`;
    await typeSource(page, text);
    await page.waitForFunction(() => /too long/.test(document.getElementById('link-note').textContent));
    assert.equal(new URL(page.url()).hash, '');
    assert.match(await page.textContent('#link-note'), /too long for the address/);
    await page.close();
  });
});
