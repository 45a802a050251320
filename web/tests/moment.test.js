// A link to a moment: a share link or an exercise's that names move k
// opens with the run drawn and shown as after move k, as zelva-render
// --move-limit k draws and traces it, the command of move k highlighted.

import assert from 'node:assert/strict';
import { deflateSync } from 'node:zlib';
import { after, before, describe, test } from 'node:test';
import {
  bmpRgba, canvasRgba, drawAndWait, openPage, pictureDifference, renderBmp, renderTrace, sourceText, startSuite,
  typeSource,
} from './support/harness.js';
import { assertTraced, scrubTo } from './support/watching.js';

// Turns, colours and a clear pen, so that each move stands somewhere else.
const TEXT = 'p(2) c(200,30,30) f(80) r(72) f(80)\nu(0) f(20) p(1) c(0,90,200) l(30) f(120)\nr(45) f(60) f(60)\n';
const packed = Buffer.from(deflateSync(Buffer.from(TEXT))).toString('base64url');

describe('a link to a moment', () => {
  let suite;
  before(async () => {
    suite = await startSuite();
  });
  after(() => suite.close());

  for (const k of [0, 1, 3, 5]) {
    test(`a link naming move ${k} shows zelva-render --move-limit ${k}'s picture and state`, async () => {
      const page = await openPage(suite, `#text=${packed}&move=${k}`);
      assert.equal(await sourceText(page), TEXT);
      const expected = bmpRgba(renderBmp(Buffer.from(TEXT), { moveLimit: k }));
      assert.equal(pictureDifference(await canvasRgba(page), expected), '');
      await assertTraced(page, renderTrace(Buffer.from(TEXT), { moveLimit: k }).end, `move ${k}`);
      assert.equal(await page.inputValue('#timeline'), String(k));
      // The whole run is there to go on with: the timeline reaches its end.
      const last = renderTrace(Buffer.from(TEXT)).end.moves;
      assert.equal(await page.getAttribute('#timeline', 'max'), String(last));
      if (k > 0) assert.match(await page.textContent('#turtle-state [data-field="command"]'), /^f\(/);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }

  test('the timeline set to a move puts it in the address, and a new run takes it out', async () => {
    const maker = await openPage(suite);
    await typeSource(maker, TEXT);
    await drawAndWait(maker);
    await scrubTo(maker, 3);
    await maker.waitForFunction(() => location.hash.includes('move=3'));
    const link = maker.url();
    await drawAndWait(maker);
    await maker.waitForFunction(() => location.hash.includes('text=') && !location.hash.includes('move='));
    await maker.close();
    const page = await openPage(suite, link.slice(link.indexOf('#')));
    await assertTraced(page, renderTrace(Buffer.from(TEXT), { moveLimit: 3 }).end, 'move 3');
    await page.close();
  });
});
