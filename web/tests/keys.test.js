// The watching keys work wherever the focused control does not take them
// itself.

import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { canvasRgba, drawAndWait, pictureDifference, setSource, withSharedPage } from './support/harness.js';
import { blank, panel, scrubTo } from './support/watching.js';

describe('the keys', () => {
  let page;
  withSharedPage((opened) => {
    page = opened;
  });

  // A paused run of ten moves, at its fifth.
  async function pausedMidway() {
    await setSource(page, 'p(1) f(10) r(90) '.repeat(10));
    await drawAndWait(page);
    await scrubTo(page, 5);
    return panel(page);
  }

  async function focus(target) {
    if (target === 'nothing') await page.evaluate(() => document.activeElement?.blur());
    else if (target === 'source') await page.$eval('#source', (editor) => editor.shadowRoot.querySelector('.cm-content').focus());
    else await page.focus(`#${target}`);
  }

  // [focus, key, what comes of it: the panel's words and moves after, the
  // run's state, or another check]. Paused after move 5, the run has read
  // 14 words (p f r, four times, then p f); the next command is r, the
  // next move two commands later.
  const CASES = [
    ['nothing', 'ArrowRight', { words: '15', moves: '5' }],
    ['nothing', 'Shift+ArrowRight', { words: '17', moves: '6' }],
    ['nothing', 'ArrowLeft', { words: '11', moves: '4' }],
    ['nothing', 'Space', { run: 'playing' }],
    ['draw', 'ArrowRight', { words: '15', moves: '5' }],
    ['timeline', 'Space', { run: 'playing' }],
    // The slider takes its arrow keys: it moves, and shows that move.
    ['timeline', 'ArrowLeft', { words: '11', moves: '4' }],
    // A button takes Space: it is pressed.
    ['step-move', 'Space', { words: '17', moves: '6' }],
    ['clear', 'Space', { run: 'paused', blank: true }],
    // Text fields, selects and the editor keep theirs.
    ['limit', 'ArrowRight', { words: '14', moves: '5' }],
    ['limit', 'Space', { run: 'paused' }],
    ['speed', 'ArrowDown', { words: '14', moves: '5', speed: 'medium' }],
    ['source', 'ArrowRight', { words: '14', moves: '5' }],
    ['source', 'Space', { run: 'paused' }],
  ];

  for (const [target, key, expected] of CASES) {
    test(`${key} with the focus on ${target}`, async () => {
      await page.selectOption('#speed', 'instant');
      await pausedMidway();
      await page.selectOption('#speed', 'slow');
      await focus(target);
      await page.keyboard.press(key);
      const state = await panel(page);
      const outcome = {};
      if ('words' in expected) Object.assign(outcome, { words: state.words, moves: state.moves });
      if ('run' in expected) outcome.run = await page.getAttribute('html', 'data-run');
      if ('blank' in expected) outcome.blank = pictureDifference(await canvasRgba(page), blank()) === '';
      if ('speed' in expected) outcome.speed = await page.inputValue('#speed');
      assert.deepEqual(outcome, expected);
      if (await page.getAttribute('html', 'data-run') === 'playing') await page.click('#play');
      assert.deepEqual(page.errors, []);
    });
  }
});
