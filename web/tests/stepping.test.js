// Stepping: each command highlighted at its own text, with the traced
// state; the panel says how numbers were read in the check's words, and
// the heading as --trace has it; the highlight follows edits made since
// the run started, and keeps to the command's own text; a move limit set
// between two steps counts from the next.

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import {
  EXAMPLES, bmpRgba, canvasRgba, chooseExample, drawAndWait, openPage, pictureDifference, renderBmp, renderFindings,
  renderTrace, typeSource, withSharedPage,
} from './support/harness.js';
import { HIGHLIGHTED, assertTraced, panel, scrubTo } from './support/watching.js';

describe('stepping', () => {
  let suite;
  withSharedPage((opened, started) => {
    suite = started;
  });

  test('the first 30 commands of every_command.txt: each highlighted at its own text, with the traced state', async () => {
    const page = await openPage(suite);
    await chooseExample(page, 'every_command');
    const bytes = readFileSync(join(EXAMPLES, 'every_command.txt'));
    // Each command's text, from its letter to its ")", blanks within.
    const commands = [...bytes.toString('latin1').matchAll(/[lrpfc]\([^)]*\)/g)];
    assert.ok(commands.length >= 30);
    for (const [index, command] of commands.slice(0, 30).entries()) {
      await page.click('#step');
      const { from, to } = await panel(page);
      const shown = await page.evaluate(HIGHLIGHTED, undefined);
      assert.deepEqual([Number(from), bytes.subarray(Number(from), Number(to)).toString(), shown],
        [command.index, command[0], command[0]], `command ${index + 1}`);
      // The file up to this command, traced, ends where the page stands.
      const { calls, end } = renderTrace(bytes.subarray(0, command.index + command[0].length));
      await assertTraced(page, end, `command ${index + 1}`);
      const pen = (await panel(page)).pen.split(' ');
      const last = (name) => calls.filter((call) => call.startsWith(`${name} `)).pop()?.split(' ')[1];
      assert.equal(pen[0], last('style'), `command ${index + 1}`);
      if (last('width')) assert.equal(pen[1], last('width'), `command ${index + 1}`);
      if (last('color')) assert.equal(pen[2], last('color'), `command ${index + 1}`);
    }
    await page.close();
  });

  test('the panel says how each command\'s numbers were read, in the check\'s words', async () => {
    const page = await openPage(suite);
    // The extra ")" let the words the mistakes make be read too.
    const text = 'p(1) f(08)) F(10)) f() c(300,0,0x1FF) f(99999999999)';
    await typeSource(page, text);
    const expected = renderFindings(Buffer.from(text));
    const shown = [];
    do {
      await page.click('#step');
      const { words, from, to } = await panel(page);
      const listed = await page.$$eval('#turtle-state .reading li', (items) => items.map((item) => item.textContent));
      // The findings whose column lies within the command's bytes (one line).
      const within = expected.filter((finding) => {
        const column = Number(finding.split(':')[1]);
        return column - 1 >= Number(from) && column - 1 < Number(to);
      });
      assert.deepEqual(listed, within, `at word ${words}: ${text.slice(from, to)}`);
      shown.push(...listed);
    } while (await page.getAttribute('html', 'data-run') !== 'ended');
    // Glued digits, a word that is no command, a number where a command
    // should be, a missing number, clamped colours, a number past 32 bits.
    assert.ok(shown.length >= 7, shown.join('\n'));
    await page.close();
  });

  test('the highlight follows edits made since the run started', async () => {
    const page = await openPage(suite);
    await typeSource(page, 'p(1) f(10)\nr(90) f(20)');
    await page.click('#step');
    await page.click('#step');
    await page.click('#source');
    await page.keyboard.press('Control+Home');
    await page.keyboard.type('l(0) ');
    await page.click('#step');
    assert.equal(await page.evaluate(HIGHLIGHTED, undefined), 'r(90)');
    // The bytes are the run's own, of the text as it was.
    assert.deepEqual(await panel(page).then(({ from, to }) => [from, to]), ['11', '16']);
    await page.close();
  });

  // Text typed right before a command and right after it is not the
  // command's: the highlight and the panel keep to its own text.
  test('text typed at the very edges of the command shown stays out of it', async () => {
    const page = await openPage(suite);
    await typeSource(page, 'p(1) f(10) f(20)');
    await drawAndWait(page);
    await page.click('#source');
    await page.keyboard.press('Control+Home');
    for (let i = 0; i < 5; ++i) await page.keyboard.press('ArrowRight');
    await page.keyboard.type('X');
    for (let i = 0; i < 5; ++i) await page.keyboard.press('ArrowRight');
    await page.keyboard.type('Y');
    assert.equal(await page.$eval('#source', (editor) => editor.value), 'p(1) Xf(10)Y f(20)');
    await scrubTo(page, 1);
    const shown = await page.evaluate(() => {
      const field = (name) => document.querySelector(`#turtle-state [data-field="${name}"]`).textContent;
      return [field('command'), field('where')];
    });
    assert.deepEqual([await page.evaluate(HIGHLIGHTED, undefined), ...shown], ['f(10)', 'f(10)', 'at 1:6']);
    await page.close();
  });

  // The limit counts from the next step: stepped past it, the run ends
  // where zelva-render --move-limit ends it; the step after that starts
  // the next run, paused after its first command.
  test('a move limit set between two steps ends the run at the next one', async () => {
    const page = await openPage(suite);
    const text = 'p(1) f(10) f(10) f(10) f(10)';
    await typeSource(page, text);
    await page.click('#step');
    await page.click('#step');
    await page.fill('#limit', '1');
    await page.click('#step');
    const limited = Buffer.from(text);
    assert.equal(await page.getAttribute('html', 'data-run'), 'ended');
    await assertTraced(page, renderTrace(limited, { moveLimit: 1 }).end, 'the step after the limit was set');
    assert.equal(pictureDifference(await canvasRgba(page), bmpRgba(renderBmp(limited, { moveLimit: 1 }))), '');
    await page.click('#step');
    assert.equal(await page.getAttribute('html', 'data-run'), 'paused');
    await assertTraced(page, renderTrace(Buffer.from('p(1)')).end, 'the next run\'s first step');
    assert.equal(pictureDifference(await canvasRgba(page), bmpRgba(renderBmp(limited, { moveLimit: 1 }))), '');
    await page.close();
  });

  // The panel's figures are --trace's; beside the heading, its remainder
  // modulo 360, which is never negative. The turtle starts at -90.
  test('the panel shows the heading as --trace has it, and its remainder modulo 360', async () => {
    const page = await openPage(suite);
    for (const text of ['l(45)', 'l(270)', 'l(1000)', 'r(90)', 'r(500)', 'l(2147483647)', 'r(2147483647) r(100)']) {
      await typeSource(page, `p(1) ${text}`);
      await drawAndWait(page);
      const { heading } = renderTrace(Buffer.from(`p(1) ${text}`)).end;
      const remainder = ((heading % 360) + 360) % 360;
      const shown = await page.evaluate(() => document.querySelector('#turtle-state [data-field="heading"]').textContent);
      assert.deepEqual([(await panel(page)).heading, shown], [String(heading), `${heading} (${remainder} mod 360)`], text);
    }
    await page.close();
  });
});
