// "Save animation": the file saved from the page is zelva-render
// --animate's with the same choices, byte for byte, for a table of
// formats, ranges, paces, frame times and move limits; a choice the run
// cannot give is refused naming its field; while an animation is made the
// page goes on stepping and moving through the timeline, and one cancelled
// saves nothing; a worker that cannot start fails the animation, saying so;
// axe-core finds no violation with the progress shown.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import {
  EXAMPLES, RENDER, chooseExample, downloaded, drawAndWait, openPage, setSource, startSuite, waitChecked,
  withSharedPage,
} from './support/harness.js';

// zelva-render --animate's file for a command file (a path, or bytes).
function renderAnimation(commandFile, name, options) {
  const folder = mkdtempSync(join(tmpdir(), 'zelva-web-animation-'));
  try {
    const input = typeof commandFile === 'string' ? commandFile : join(folder, 'input.txt');
    if (input !== commandFile) writeFileSync(input, commandFile);
    const output = join(folder, name);
    execFileSync(RENDER, ['--animate', output, ...options, '--work-file', join(folder, 'data.txt'), input]);
    return readFileSync(output);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// The page's fields for a choice, every one set (those not named to their
// defaults), so that no case leans on the one before.
async function choose(page, {
  format = 'gif', from = '0', to = '', pace = 'frames', count = '', frameTime = '5', turtle = false,
  startFrame = false, limit = '1000000',
} = {}) {
  await page.fill('#limit', limit);
  await page.selectOption('#animation-format', format);
  await page.fill('#animation-from', from);
  await page.fill('#animation-to', to);
  await page.selectOption('#animation-pace', pace);
  await page.fill('#animation-pace-count', count);
  await page.fill('#animation-frame-time', frameTime);
  await page.setChecked('#animation-turtle', turtle);
  await page.setChecked('#animation-start-frame', startFrame);
}

const saveAnimation = (page) => downloaded(page, () => page.click('#save-animation'));

// From now on, the names of the downloads the page starts (by a link's
// click, as it saves every file), in window.downloadsStarted: Firefox
// tells playwright of none that a link to a blob starts.
function countDownloads(page) {
  return page.evaluate(() => {
    window.downloadsStarted = [];
    const click = HTMLAnchorElement.prototype.click;
    HTMLAnchorElement.prototype.click = function clicked() {
      if (this.download) window.downloadsStarted.push(this.download);
      return click.call(this);
    };
  });
}

const downloadsStarted = (page) => page.evaluate(() => window.downloadsStarted);

// Each case: the page's choices and zelva-render's options for them.
const CASES = [
  { name: 'the whole tree as a GIF, at the defaults', example: 'tree', choice: {}, options: [] },
  {
    name: 'a range of the tree as an animated PNG, a frame every 3 moves, slower, with the turtle',
    example: 'tree',
    choice: { format: 'apng', from: '40', to: '200', pace: 'moves', count: '3', frameTime: '12', turtle: true },
    options: ['--from', '40', '--to', '200', '--moves-per-frame', '3', '--frame-time', '12', '--turtle'],
  },
  {
    name: 'the star under a move limit, 3 frames and a start frame, as a GIF',
    example: 'star',
    choice: { count: '3', startFrame: true, limit: '5' },
    options: ['--move-limit', '5', '--frames', '3', '--start-frame'],
  },
  {
    name: 'the colour spiral, its colours past 255 reduced, as a GIF and as an animated PNG',
    example: 'spiral',
    choice: { count: '40' },
    options: ['--frames', '40'],
    both: true,
  },
];

describe('Save animation', () => {
  let page;
  withSharedPage((opened) => {
    page = opened;
  });

  for (const { name, example, choice, options, both } of CASES) {
    test(`saves zelva-render --animate's file byte for byte: ${name}`, async () => {
      await chooseExample(page, example);
      for (const format of both ? ['gif', 'apng'] : [choice.format ?? 'gif']) {
        await choose(page, { ...choice, format });
        const ending = format === 'apng' ? 'png' : 'gif';
        const saved = await saveAnimation(page);
        assert.equal(saved.name, `${example}.${ending}`);
        const expected = renderAnimation(join(EXAMPLES, `${example}.txt`), `expected.${ending}`, options);
        assert.ok(saved.bytes.equals(expected),
          `the saved ${format} (${saved.bytes.length} bytes) differs from zelva-render's (${expected.length} bytes)`);
        assert.match(await page.textContent('#animation-status'), new RegExp(`^Saved ${example}\\.${ending}, an animated`));
      }
      assert.deepEqual(page.errors, []);
    });
  }

  test('a text of one\'s own is saved as zelva.gif, the frames of the editor\'s text', async () => {
    const text = 'p(2) c(200,30,30) f(80) r(120) f(80) r(120) f(80)';
    await setSource(page, text);
    await waitChecked(page);
    await choose(page);
    const saved = await saveAnimation(page);
    assert.equal(saved.name, 'zelva.gif');
    assert.ok(saved.bytes.equals(renderAnimation(Buffer.from(text), 'expected.gif', [])));
  });

  test('the range is taken from the timeline: "shown" sets From and To to the move it shows', async () => {
    await chooseExample(page, 'tree');
    await drawAndWait(page);
    await choose(page, { format: 'apng' });
    for (const [move, button] of [[30, '#animation-from-shown'], [90, '#animation-to-shown']]) {
      await page.$eval('#timeline', (timeline, k) => {
        timeline.value = String(k);
        timeline.dispatchEvent(new Event('input'));
      }, move);
      await page.waitForFunction((k) => document.getElementById('timeline-move').textContent.startsWith(`move ${k} of`), move);
      await page.click(button);
    }
    assert.equal(await page.inputValue('#animation-from'), '30');
    assert.equal(await page.inputValue('#animation-to'), '90');
    const saved = await saveAnimation(page);
    assert.ok(saved.bytes.equals(renderAnimation(join(EXAMPLES, 'tree.txt'), 'expected.png', ['--from', '30', '--to', '90'])));
  });

  test('a choice the run cannot give is refused, naming its field, and nothing is saved', async () => {
    await chooseExample(page, 'square');
    const refusals = [
      [{ from: '4' }, /^Not saved: From move: the run ends at move 4/],
      [{ from: '3', to: '2' }, /^Not saved: To move: /],
      [{ count: '9' }, /^Not saved: Pace: /],
      [{ frameTime: '1' }, /^Not saved: Frame time: /],
      [{ from: 'x' }, /^Not saved: From move: x is not a whole number/],
    ];
    await countDownloads(page);
    for (const [choice, message] of refusals) {
      await choose(page, choice);
      await page.click('#save-animation');
      await page.waitForFunction(() => /^Not saved/.test(document.getElementById('animation-status').textContent));
      assert.match(await page.textContent('#animation-status'), message);
      assert.equal(await page.isEnabled('#save-animation'), true);
    }
    assert.deepEqual(await downloadsStarted(page), []);
  });
});

test('a worker that cannot start fails the animation, saying so; the next one starts a worker anew', async () => {
  // In a tab of its own, whose first animation starts its worker.
  const { server, browser } = await startSuite();
  try {
    const tab = await openPage({ server, browser });
    await chooseExample(tab, 'square');
    await tab.evaluate(() => {
      const Real = window.Worker;
      window.Worker = class extends Real {
        constructor() {
          super(new URL('no-such-worker.js', location.href), { type: 'module' });
          window.Worker = Real;
        }
      };
    });
    await tab.click('#save-animation');
    await tab.waitForFunction(() => /^Not saved/.test(document.getElementById('animation-status').textContent));
    assert.match(await tab.textContent('#animation-status'), /^Not saved: the animations' worker stopped/);
    assert.equal(await tab.isEnabled('#save-animation'), true);
    const saved = await saveAnimation(tab);
    assert.equal(saved.name, 'square.gif');
    assert.ok(saved.bytes.equals(renderAnimation(join(EXAMPLES, 'square.txt'), 'expected.gif', [])));
  } finally {
    await browser.close();
    await server.close();
  }
});

// Holds the animation worker's messages to the page from when
// window.holdAnimation() is called until window.releaseAnimation(): the
// progress then stands still. Set before the page makes its first worker.
function holdableWorkers() {
  const Real = window.Worker;
  let held = null;
  window.holdAnimation = () => {
    held ??= [];
  };
  window.releaseAnimation = () => {
    const waiting = held ?? [];
    held = null;
    for (const deliver of waiting) deliver();
  };
  window.Worker = class extends Real {
    set onmessage(handler) {
      super.onmessage = (event) => (held ? held.push(() => handler(event)) : handler(event));
    }
  };
}

const AXE = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const RULES = { runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'] } };

describe('an animation being made', () => {
  let page;
  withSharedPage((opened) => {
    page = opened;
  });

  // Starts the million moves' animated PNG of 2,000 frames (some seconds'
  // work) and waits until its progress has a value.
  async function startLongAnimation() {
    await chooseExample(page, 'million_moves');
    await drawAndWait(page);
    await choose(page, { format: 'apng', count: '2000' });
    await page.click('#save-animation');
    await page.waitForFunction(() => document.getElementById('animation-progress').value > 0, null, { timeout: 60_000 });
  }

  test('leaves the page usable: a step and a move of the timeline work meanwhile; cancelled, it saves nothing', async () => {
    await countDownloads(page);
    await startLongAnimation();
    const progressBefore = await page.$eval('#animation-progress', (bar) => bar.value);

    // The timeline goes back to move 10 and a step goes on to move 11,
    // while the worker encodes.
    await page.$eval('#timeline', (timeline) => {
      timeline.value = '10';
      timeline.dispatchEvent(new Event('input'));
    });
    await page.waitForFunction(() => document.getElementById('timeline-move').textContent.startsWith('move 10 of'));
    await page.click('#step-move');
    await page.waitForFunction(() => document.getElementById('timeline-move').textContent.startsWith('move 11 of'));
    assert.equal(await page.isVisible('#animation-progress'), true, 'the animation ended before the page was used');
    await page.waitForFunction((before) => document.getElementById('animation-progress').value > before, progressBefore);

    await page.click('#cancel-animation');
    assert.equal(await page.textContent('#animation-status'), 'Animation cancelled: nothing was saved.');
    assert.equal(await page.isVisible('#animation-progress'), false);
    assert.equal(await page.isVisible('#cancel-animation'), false);
    assert.equal(await page.isEnabled('#save-animation'), true);
    assert.deepEqual(await downloadsStarted(page), []);
    // The next animation is the only file saved.
    await chooseExample(page, 'tree');
    await choose(page);
    const saved = await saveAnimation(page);
    assert.equal(saved.name, 'tree.gif');
    assert.ok(saved.bytes.equals(renderAnimation(join(EXAMPLES, 'tree.txt'), 'expected.gif', [])));
    assert.deepEqual(await downloadsStarted(page), ['tree.gif']);
    assert.deepEqual(page.errors, []);
  });

  test('axe-core finds no violation with the choices and the progress shown', async () => {
    await page.evaluate(holdableWorkers);
    await page.reload();
    await page.waitForSelector('html[data-state="idle"]');
    await page.evaluate(holdableWorkers);
    await startLongAnimation();
    await page.evaluate(() => window.holdAnimation());
    if (!(await page.evaluate(() => 'axe' in window))) await page.evaluate(AXE);
    const found = await page.evaluate(async (rules) => {
      const { violations } = await window.axe.run(document, rules);
      return violations.map(({ id, nodes }) => `${id}: ${nodes.map(({ target }) => target.join(' ')).join(', ')}`);
    }, RULES);
    assert.equal(await page.isVisible('#animation-progress'), true);
    await page.evaluate(() => window.releaseAnimation());
    await page.click('#cancel-animation');
    assert.deepEqual(found, []);
  });
});
