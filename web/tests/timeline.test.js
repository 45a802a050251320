// The timeline: the run after any move k is the one zelva-render
// --move-limit k draws and traces, and going on from there goes on with
// the same run.

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { beforeEach, describe, test } from 'node:test';
import {
  EXAMPLES, bmpRgba, canvasRgba, chooseExample, drawAndWait, pictureDifference, renderBmp, renderTrace,
  typeSource, waitIdle, withSharedPage,
} from './support/harness.js';
import {
  HIGHLIGHTED, assertTraced, firstMoveAfterAColourChange, firstMoveAfterATurn, panel, randomMoves, scrubTo,
} from './support/watching.js';

describe('the timeline', () => {
  let page;
  withSharedPage((opened) => {
    page = opened;
  });
  beforeEach(() => page.click('#clear'));

  const EXAMPLES_SCRUBBED = ['square', 'every_command', 'colour_wheel', 'tree', 'million_moves'];
  for (const [index, name] of EXAMPLES_SCRUBBED.entries()) {
    test(`${name}: after any move k, the picture and the state are zelva-render --move-limit k's`, async () => {
      const file = join(EXAMPLES, `${name}.txt`);
      await chooseExample(page, name);
      await drawAndWait(page);
      const last = Number(await page.getAttribute('#status', 'data-moves'));
      assert.equal(await page.getAttribute('#timeline', 'max'), String(last));
      // Where the run turns and changes colour, within its first moves.
      const { calls } = renderTrace(file, { moveLimit: 5000 });
      const turn = firstMoveAfterATurn(calls);
      const colour = firstMoveAfterAColourChange(calls);
      assert.ok(turn !== null || colour !== null);
      const moves = [last, 0, 1, turn, colour, ...randomMoves(index + 1, last, 2)].filter((k) => k !== null);
      for (const k of new Set(moves)) {
        await scrubTo(page, k);
        const expected = bmpRgba(renderBmp(file, { moveLimit: k }));
        assert.equal(pictureDifference(await canvasRgba(page), expected), '', `after move ${k}`);
        await assertTraced(page, renderTrace(file, { moveLimit: k }).end, `after move ${k}`);
      }
      assert.deepEqual(page.errors, []);
    });
  }

  test('shown at a move far into a long text, the editor comes to its command once the timeline settles', async () => {
    const bytes = readFileSync(join(EXAMPLES, 'million_moves.txt'));
    await chooseExample(page, 'million_moves');
    await drawAndWait(page);
    for (const k of [10, 765432, 999999]) {
      await scrubTo(page, k);
      const { from, to } = await panel(page);
      const command = bytes.subarray(Number(from), Number(to)).toString();
      assert.match(command, /^f\(/);
      await page.waitForFunction(HIGHLIGHTED, command, { timeout: 10_000 })
        .catch((error) => assert.fail(`move ${k}: ${command} is not shown highlighted: ${error.message}`));
    }
  });

  test('going on from a move shown goes on with the same run: by a move, a command, and played to the end', async () => {
    const file = join(EXAMPLES, 'star.txt');
    await chooseExample(page, 'star');
    await drawAndWait(page);
    await scrubTo(page, 2);
    await page.click('#step-move');
    assert.equal(pictureDifference(await canvasRgba(page), bmpRgba(renderBmp(file, { moveLimit: 3 }))), '');
    await assertTraced(page, renderTrace(file, { moveLimit: 3 }).end, 'a move on from move 2');
    // The shown move's later moves are forgotten: the timeline ends here.
    assert.equal(await page.getAttribute('#timeline', 'max'), '3');
    await page.click('#play');
    await waitIdle(page);
    assert.equal(pictureDifference(await canvasRgba(page), bmpRgba(renderBmp(file))), '');
    await assertTraced(page, renderTrace(file).end, 'played on to the end');
  });

  test('Clear ends the timeline until the next run; the run itself goes on', async () => {
    await typeSource(page, 'p(1) f(10) r(90) f(20) f(30)');
    await page.click('#step-move');
    await page.click('#clear');
    assert.equal(await page.isDisabled('#timeline'), true);
    assert.match(await page.textContent('#timeline-note'), /Clear/);
    await page.click('#step-move');
    assert.equal((await panel(page)).moves, '2');
    assert.equal(await page.isDisabled('#timeline'), true);
    await drawAndWait(page);
    assert.equal(await page.isDisabled('#timeline'), false);
    assert.equal(await page.textContent('#timeline-note'), '');
  });
});
