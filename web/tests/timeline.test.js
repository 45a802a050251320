// The timeline: the run after any move k, drawn at once or stepped to, is
// the one zelva-render --move-limit k draws, traces and saves as SVG, and
// going on from there goes on with the same run.

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { beforeEach, describe, test } from 'node:test';
import {
  EXAMPLES, bmpRgba, canvasRgba, chooseExample, downloaded, drawAndWait, openPage, pictureDifference, renderBmp,
  renderSvg, renderTrace, typeSource, waitIdle, withSharedPage,
} from './support/harness.js';
import {
  HIGHLIGHTED, assertTraced, firstMoveAfterAColourChange, firstMoveAfterATurn, panel, randomMoves, scrubTo,
} from './support/watching.js';

describe('the timeline', () => {
  let page;
  let suite;
  withSharedPage((opened, started) => {
    page = opened;
    suite = started;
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

  // A tab of its own: Chromium lets a tab make ten downloads in a row, and
  // drops the eleventh.
  test('saved as SVG after the timeline went back to move k, the lines are zelva-render --move-limit k\'s', async () => {
    const three = Buffer.from('p(1) f(50) c(255,0,0) r(90) f(50) c(0,0,255) r(90) f(50)');
    // Moves from the first point kept and from one further on, at it, and
    // there again after going back before it.
    for (const [commands, moves] of [[three, [1, 3, 0, 2]], [join(EXAMPLES, 'tree.txt'), [1500, 1, 1024, 2047, 700]]]) {
      const tab = await openPage(suite);
      if (typeof commands === 'string') await chooseExample(tab, 'tree');
      else await typeSource(tab, commands.toString());
      await drawAndWait(tab);
      await tab.selectOption('#format', 'svg');
      for (const k of moves) {
        await scrubTo(tab, k);
        const saved = await downloaded(tab, () => tab.click('#save'));
        assert.equal(saved.bytes.toString(), renderSvg(commands, { moveLimit: k }).toString(), `after move ${k}`);
      }
      // Played on from there, the run saves the whole run's lines.
      await tab.click('#play');
      await waitIdle(tab);
      assert.equal((await downloaded(tab, () => tab.click('#save'))).bytes.toString(), renderSvg(commands).toString());
      assert.deepEqual(tab.errors, []);
      await tab.close();
    }
  });

  // The timeline keeps a point every 1,024 moves: stepping over move 1024
  // keeps one where the command that made it stands, and then comes the
  // turn after it, which moves nothing. Drawn at once, then shown at move
  // 1020, the run goes on from there by steps, which make those moves anew.
  test('moves reached by stepping, shown again, are zelva-render --move-limit k\'s, with the command that made them', async () => {
    const parts = ['p(1)'];
    for (let move = 0; move < 1030; ++move) {
      parts.push(`f(${2 + (move % 5)}) r(${(move * 37) % 180 + 1})`);
      if (move % 4 === 3) parts.push(`c(${move % 256},${(move * 7) % 256},90)`);
    }
    const text = parts.join(' ');
    const bytes = Buffer.from(text);
    // The command that made move k is the k-th f.
    const forward = [...text.matchAll(/f\(\d+\)/g)].map((match) => [match.index, match.index + match[0].length]);
    await typeSource(page, text);
    await drawAndWait(page);
    await scrubTo(page, 1020);
    while (Number((await panel(page)).moves) < 1027) await page.click('#step');
    for (const k of [1024, 1023, 1025, 1026, 1027, 1000, 0, 1024]) {
      await scrubTo(page, k);
      assert.equal(pictureDifference(await canvasRgba(page), bmpRgba(renderBmp(bytes, { moveLimit: k }))), '',
        `after move ${k}`);
      const { calls, end } = renderTrace(bytes, { moveLimit: k });
      await assertTraced(page, end, `after move ${k}`);
      const { from, to, pen } = await panel(page);
      assert.deepEqual(k === 0 ? [from, to] : [Number(from), Number(to)], k === 0 ? [undefined, undefined] : forward[k - 1],
        `the command of move ${k}`);
      // The pen as the trace last set it.
      const [style, width, colour] = pen.split(' ');
      const last = (name) => calls.filter((call) => call.startsWith(`${name} `)).pop()?.split(' ')[1];
      assert.equal(style, last('style'), `the pen after move ${k}`);
      if (last('width')) assert.equal(width, last('width'), `the pen after move ${k}`);
      if (last('color')) assert.equal(colour, last('color'), `the pen after move ${k}`);
    }
    assert.deepEqual(page.errors, []);
  });
});
