// The page for everyone: axe-core finds no violation of WCAG 2 A and AA or
// of its best practices while the page is idle, while it draws, with
// findings shown and with a run paused or played slowly, its command
// highlighted; everything works from the keyboard alone, and the focus
// can always be seen; at the widths of a laptop, a tablet and a phone
// nothing scrolls sideways, the picture scales to fit and every control is
// on the screen.

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import {
  EXAMPLES, SIZE, bmpRgba, canvasRgba, downloaded, listedFindings, openPage, pictureDifference, renderBmp,
  setSource, typeSource, waitIdle, withSharedPage,
} from './support/harness.js';

const AXE = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const RULES = { runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'] } };

// In the page: the animation frames asked for from now on wait until
// window.releaseFrames(), then each comes at a frame as it asked.
// Cancelling one works before and after. Resolves after the next frame,
// which runs those asked for before.
function holdFrames() {
  const { requestAnimationFrame: request, cancelAnimationFrame: cancel } = window;
  const held = new Map();
  const released = new Map();
  let last = 0;
  window.requestAnimationFrame = (callback) => {
    held.set(--last, callback);
    return last;
  };
  window.cancelAnimationFrame = (id) => (id < 0 ? held.delete(id) || cancel(released.get(id)) : cancel(id));
  window.releaseFrames = () => {
    window.requestAnimationFrame = request;
    for (const [id, callback] of held) released.set(id, request(callback));
    held.clear();
  };
  return new Promise((resolve) => request(() => setTimeout(resolve)));
}

// axe's violations, as "rule: the elements' selectors". axe reads the page
// over many tasks and fails (a TypeError in its selector code) when the DOM
// changes meanwhile, as a run played at a pace changes the panel and the
// highlight at a frame for each command: the page's frames wait while axe
// reads it, so that it reads the one state of the page shown then.
async function violations(page, { during } = {}) {
  if (!(await page.evaluate(() => 'axe' in window))) await page.evaluate(AXE);
  await page.evaluate(holdFrames);
  try {
    return await page.evaluate(async ({ rules, duringRun }) => {
      if (duringRun) {
        document.getElementById('draw').click();
        if (document.documentElement.dataset.state !== 'running') throw new Error('no run under way');
      }
      const { violations: list } = await window.axe.run(document, rules);
      return list.map(({ id, nodes }) => `${id}: ${nodes.map(({ target }) => target.join(' ')).join(', ')}`);
    }, { rules: RULES, duringRun: during === 'run' });
  } finally {
    await page.evaluate(() => window.releaseFrames());
  }
}

const TREE = join(EXAMPLES, 'tree.txt');

describe('axe-core', () => {
  let page;
  let suite;
  withSharedPage((opened, shared) => {
    page = opened;
    suite = shared;
  });

  test('finds no violation on the page as it opens', async () => {
    assert.deepEqual(await violations(page), []);
  });

  test('finds no violation during a run', async () => {
    await page.selectOption('#example', 'million_moves');
    await page.waitForFunction(() => document.getElementById('source').value.length > 1e6);
    assert.deepEqual(await violations(page, { during: 'run' }), []);
    await waitIdle(page);
  });

  for (const width of [1280, 768, 390]) {
    test(`finds no violation with the language's reference open at ${width} CSS pixels`, async () => {
      const tab = await openPage(suite);
      await tab.setViewportSize({ width, height: 900 });
      await tab.click('#show-reference');
      await tab.waitForSelector('#reference:not([hidden])');
      assert.deepEqual(await violations(tab), []);
      await tab.close();
    });
  }

  test('finds no violation with findings marked and listed', async () => {
    await typeSource(page, 'p(1) F(10) f(08) c(300,0,0) x)');
    assert.ok((await listedFindings(page)).length >= 3);
    assert.deepEqual(await violations(page), []);
  });

  test('finds no violation with a run paused mid-way, its command highlighted and read in the panel, and played slowly', async () => {
    await typeSource(page, 'p(1) f(08)) r(90) f(10) r(90) f(10) r(90) f(10)');
    for (let step = 0; step < 2; ++step) await page.click('#step');
    await page.waitForSelector('#turtle-state .reading li');
    assert.equal(await page.isDisabled('#timeline'), false);
    assert.deepEqual(await violations(page), []);
    await page.selectOption('#speed', 'slow');
    await page.click('#play');
    assert.equal(await page.getAttribute('html', 'data-state'), 'running');
    assert.deepEqual(await violations(page), []);
    await page.click('#play');
    await page.selectOption('#speed', 'instant');
  });
});

// The element that has the focus, by id (or what it is), and whether a
// focus ring is seen on it: its outline, or its label's for the file field
// (out of sight), or the editor's host's for the editor's text.
function focusNow(page) {
  return page.evaluate(() => {
    let element = document.activeElement;
    let name = element.id;
    if (element.shadowRoot) {
      element = element.shadowRoot.activeElement;
      name = `${name} ${element.tagName.toLowerCase()}.${element.className}`;
    }
    let ring = element;
    if (element.id === 'open') ring = document.querySelector('label[for="open"]');
    if (element.classList.contains('cm-content')) ring = document.getElementById('source');
    const style = getComputedStyle(ring);
    return { name, seen: style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2 };
  });
}

async function tabTo(page, id) {
  for (let presses = 0; presses < 40; ++presses) {
    await page.keyboard.press('Tab');
    const { name } = await focusNow(page);
    if (name.split(' ')[0] === id) return;
  }
  throw new Error(`Tab never reached #${id}`);
}

describe('the keyboard alone', () => {
  let page;
  withSharedPage((opened) => {
    page = opened;
  });

  test('reaches every control in order, each with its focus seen', async () => {
    // After a run, whose timeline and work file take the focus too.
    await page.evaluate(() => document.getElementById('draw').click());
    await waitIdle(page);
    await page.evaluate(() => document.activeElement.blur());
    const stops = [];
    // Once round the page: past the last control the focus leaves it.
    for (let presses = 0; presses < 40; ++presses) {
      await page.keyboard.press('Tab');
      const { name, seen } = await focusNow(page);
      if (name === '') break;
      assert.ok(seen, `no focus ring on ${name}`);
      stops.push(name.split(' ')[0]);
    }
    // The measure's copy button waits for a measure.
    assert.deepEqual(stops, ['limit', 'draw', 'save', 'format', 'clear', 'save-animation', 'animation-format',
      'animation-from', 'animation-from-shown', 'animation-to', 'animation-to-shown', 'animation-pace',
      'animation-pace-count', 'animation-frame-time', 'animation-turtle', 'animation-start-frame', 'picture', 'grid',
      'zoom-out', 'zoom', 'zoom-in', 'speed', 'play', 'step', 'step-move', 'show-turtle', 'timeline', 'description',
      'example', 'open', 'work-file', 'show-reference', 'source', 'copy-link', 'findings-list']);
  });

  test('draws, saves as BMP and clears without a mouse', async () => {
    await tabTo(page, 'draw');
    await page.keyboard.press('Enter');
    await waitIdle(page);
    const tree = renderBmp(TREE);
    assert.equal(pictureDifference(await canvasRgba(page), bmpRgba(tree)), '');

    await tabTo(page, 'format');
    await page.keyboard.press('ArrowDown');
    assert.equal(await page.inputValue('#format'), 'bmp');
    await page.keyboard.press('Shift+Tab');
    const saved = await downloaded(page, () => page.keyboard.press('Enter'));
    assert.equal(saved.name, 'tree.bmp');
    assert.ok(saved.bytes.equals(tree));

    await tabTo(page, 'clear');
    await page.keyboard.press('Space');
    assert.equal(pictureDifference(await canvasRgba(page), Buffer.alloc(SIZE * SIZE * 4, 0xff)), '');
  });

  test('sets the move limit, chooses an example, and draws it with Ctrl+Enter from the editor', async () => {
    await tabTo(page, 'limit');
    await page.keyboard.press('Control+A');
    await page.keyboard.type('500');
    await tabTo(page, 'example');
    // The tree is shown; the next example is the Koch snowflake.
    await page.keyboard.press('ArrowDown');
    const koch = readFileSync(join(EXAMPLES, 'koch.txt'), 'utf8');
    await page.waitForFunction((text) => document.getElementById('source').value === text, koch);
    assert.equal(await page.inputValue('#example'), 'koch');
    await tabTo(page, 'source');
    await page.keyboard.press('Control+Enter');
    await waitIdle(page);
    assert.equal(await page.getAttribute('#status', 'data-moves'), '500');
    const expected = renderBmp(join(EXAMPLES, 'koch.txt'), { moveLimit: 500 });
    assert.equal(pictureDifference(await canvasRgba(page), bmpRgba(expected)), '');
    await page.fill('#limit', '1000000');
  });

  test('chooses a speed, plays, pauses, steps and moves through the timeline', async () => {
    await setSource(page, 'p(1) f(10) r(90) '.repeat(200));
    await tabTo(page, 'speed');
    // Instant is the last speed; the one before it is fast.
    await page.keyboard.press('ArrowUp');
    assert.equal(await page.inputValue('#speed'), 'fast');
    await tabTo(page, 'play');
    await page.keyboard.press('Enter');
    assert.equal(await page.getAttribute('html', 'data-run'), 'playing');
    await page.keyboard.press('Space');
    assert.equal(await page.getAttribute('html', 'data-run'), 'paused');
    const words = Number(await page.getAttribute('#turtle-state', 'data-words'));
    await tabTo(page, 'step');
    await page.keyboard.press('Enter');
    assert.equal(Number(await page.getAttribute('#turtle-state', 'data-words')), words + 1);
    await tabTo(page, 'timeline');
    const last = await page.getAttribute('#timeline', 'max');
    await page.keyboard.press('Home');
    await waitIdle(page);
    assert.equal(await page.getAttribute('#turtle-state', 'data-moves'), '0');
    await page.keyboard.press('End');
    await waitIdle(page);
    assert.equal(await page.getAttribute('#turtle-state', 'data-moves'), last);
    await page.selectOption('#speed', 'instant');
  });

  test('opens a file, and goes through the findings in their list', async () => {
    await tabTo(page, 'open');
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.keyboard.press('Space')]);
    await chooser.setFiles({ name: 'mistakes.txt', mimeType: 'text/plain', buffer: Buffer.from('p(1) x(10)\nf(08) q(1)') });
    await page.waitForFunction(() => document.getElementById('status').textContent === 'Opened mistakes.txt.');
    await page.waitForFunction(() => /to look at/.test(document.getElementById('check-state').textContent));
    await tabTo(page, 'findings-list');
    await page.keyboard.press('Enter');
    assert.equal(await page.getAttribute('#findings-list', 'aria-expanded'), 'true');
    // The list, in the editor, has the focus, and shows it.
    const inList = await focusNow(page);
    assert.match(inList.name, /^source ul/);
    assert.ok(inList.seen);
    const places = [];
    for (const key of ['Home', 'ArrowDown', 'End']) {
      await page.keyboard.press(key);
      places.push(await page.$eval('#source', (editor) => editor.selectionStart));
    }
    // "x" and "10" on the first line, "08" on the second (which starts at 11).
    assert.deepEqual(places, [5, 7, 13]);
    await page.keyboard.press('Escape');
    assert.equal(await page.getAttribute('#findings-list', 'aria-expanded'), 'false');
  });
});

describe('screen widths', () => {
  let suite;
  withSharedPage((opened, started) => {
    suite = started;
  });

  const CONTROLS = ['#speed', '#play', '#step', '#step-move', '.watch label.toggle', '#timeline', '#turtle-state', '#limit',
    '#draw', '#save', '#format', '#clear', '#example', 'label[for="open"]', '#show-reference', '#source', '#copy-link',
    '#findings-list'];

  for (const width of [1280, 1024, 768, 390]) {
    test(`at ${width} CSS pixels nothing scrolls sideways, the picture fits and every control is on screen`, async () => {
      const page = await openPage(suite);
      await page.setViewportSize({ width, height: 900 });
      const layout = await page.evaluate((selectors) => {
        const canvas = document.getElementById('picture');
        const box = canvas.getBoundingClientRect();
        return {
          scrollWidth: document.documentElement.scrollWidth,
          clientWidth: document.documentElement.clientWidth,
          canvas: [canvas.width, canvas.height, box.left, box.right, Math.round(box.width), Math.round(box.height)],
          outside: selectors.filter((selector) => {
            const { left, right, width: shown } = document.querySelector(selector).getBoundingClientRect();
            return left < 0 || right > document.documentElement.clientWidth || shown < 20;
          }),
        };
      }, CONTROLS);
      assert.ok(layout.scrollWidth <= layout.clientWidth, `${layout.scrollWidth} wide in ${layout.clientWidth}`);
      const [pixelsWide, pixelsHigh, left, right, shownWide, shownHigh] = layout.canvas;
      assert.deepEqual([pixelsWide, pixelsHigh], [700, 700]);
      assert.ok(left >= 0 && right <= layout.clientWidth, `the picture spans ${left}..${right}`);
      assert.equal(shownHigh, shownWide);
      assert.ok(shownWide >= Math.min(700, width * 0.6), `the picture is only ${shownWide} wide`);
      assert.deepEqual(layout.outside, []);
      await page.close();
    });
  }
});
