// The tools over the picture: a click on a pixel finds the last move that
// drew it in the picture as shown (held against zelva-render drawing the
// file with a colour of its own before each move), moves the timeline
// there and shows the panel as after it; a pixel no move drew finds none
// and says so; the readout follows the pointer; the grid shows over the
// picture, never in it; the drawing in words is zelva-render --describe's;
// measuring's commands land where the readout says; zoom and pan.

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { before, beforeEach, describe, test } from 'node:test';
import {
  EXAMPLES, canvasRgba, chooseExample, drawAndWait, pictureDifference, renderDescription, renderTrace, setSource,
  waitIdle, withSharedPage,
} from './support/harness.js';
import { clickPicture, dragOnPicture, oracle, readout, samplePixels, screenPoint } from './support/picture_tools.js';
import { movePoints, panel, scrubTo } from './support/watching.js';

// Drawings whose lines cross, overlap, run off the picture, change width and
// colour and go on after an invisible move.
const DRAWINGS = {
  square: 'p(1) f(200) r(90) f(200) r(90) f(200) r(90) f(200) r(90)\n',
  'thick star': readFileSync(join(EXAMPLES, 'star.txt'), 'utf8'),
  'crossing and off the picture': 'p(3) r(30) f(500) l(150) c(200,0,0) f(400) p(0) f(30) p(1) r(95) f(900)\n'
    + 'p(12) c(0,0,200) l(200) f(120) r(1) f(120) r(1) f(120)\n',
  'overdrawn in place': 'p(5) f(100) r(180) f(100) r(180) p(2) c(0,128,0) f(50) r(180) f(50)\n',
  tree: readFileSync(join(EXAMPLES, 'tree.txt'), 'utf8'),
};

// Picture points where the moves end (where the next line starts over the
// last), clipped to the picture.
function movesEnds(text) {
  return movePoints(renderTrace(Buffer.from(text)).calls)
    .filter(([px, py]) => px >= 0 && py >= 0 && px < 700 && py < 700);
}

// The whole picture and what is under it in view: Firefox moves the
// pointer only within the window.
async function tallPage(page) {
  await page.setViewportSize({ width: 1280, height: 1100 });
  return page;
}

async function findAt(page, px, py) {
  // Gone until this click's answer comes, which in Firefox may come after
  // the click's promise.
  await page.evaluate(() => delete document.getElementById('pointer').dataset.move);
  await clickPicture(page, px, py);
  await page.waitForFunction(() => document.getElementById('pointer').dataset.move !== undefined);
  await waitIdle(page);
  const { move } = await readout(page);
  return move;
}

describe('a click on the picture', () => {
  let page;
  withSharedPage((opened) => {
    page = opened;
  });
  before(() => tallPage(page));
  beforeEach(async () => {
    await page.click('#clear');
    await page.evaluate(() => delete document.getElementById('pointer').dataset.move);
  });

  for (const [index, [name, text]] of Object.entries(DRAWINGS).entries()) {
    test(`${name}: finds the last move that drew the pixel, and none where none did`, async () => {
      await setSource(page, text);
      await drawAndWait(page);
      const last = Number((await panel(page)).moves);
      const moveAt = oracle(text);
      const { drawn, undrawn } = samplePixels(moveAt, index + 7, 5);
      const ends = movesEnds(text).slice(0, 4);
      for (const [px, py] of [...drawn, ...ends, ...undrawn]) {
        // Each from the run's end, the picture as zelva-render drew it.
        await scrubTo(page, last);
        const expected = moveAt(px, py);
        assert.equal(await findAt(page, px, py), expected === 0 ? '' : String(expected), `pixel (${px}, ${py})`);
        assert.equal(Number((await panel(page)).moves), expected === 0 ? last : expected, `pixel (${px}, ${py})`);
        if (expected === 0) {
          assert.match(await page.textContent('#pointer'), /No move drew pixel/);
        }
      }
    });
  }

  test('finds the move in the picture as shown: up to the move the timeline stands at', async () => {
    const text = DRAWINGS['crossing and off the picture'];
    await setSource(page, text);
    await drawAndWait(page);
    for (const shown of [2, 4, 6]) {
      const moveAt = oracle(text, { moveLimit: shown });
      const { drawn, undrawn } = samplePixels(moveAt, shown, 4);
      // Pixels later moves drew are none of the moves shown.
      const later = samplePixels(oracle(text), shown + 100, 12).drawn.filter(([px, py]) => moveAt(px, py) === 0);
      for (const [px, py] of [...drawn, ...undrawn, ...later.slice(0, 3)]) {
        await scrubTo(page, shown);
        const expected = moveAt(px, py);
        assert.equal(await findAt(page, px, py), expected === 0 ? '' : String(expected),
          `pixel (${px}, ${py}) at move ${shown}`);
      }
    }
  });

  test('highlights the command of the move found', async () => {
    await setSource(page, 'p(1) f(100) r(90) f(100) r(90) p(4) f(100)\n');
    await drawAndWait(page);
    // (350, 300) lies on the first line, (400, 250) on the second.
    assert.equal(await findAt(page, 350, 300), '1');
    assert.equal(await page.getAttribute('#turtle-state', 'data-from'), '5');
    // Shown at move 1, the second line is not drawn yet.
    assert.equal(await findAt(page, 400, 250), '');
    await scrubTo(page, 3);
    assert.equal(await findAt(page, 400, 250), '2');
    assert.equal(await page.getAttribute('#turtle-state', 'data-from'), '18');
  });

  test('after a Clear mid-run, finds only the moves after it', async () => {
    await setSource(page, 'p(1) f(100) r(90) f(100) r(90) f(100)\n');
    // With the last run ended, the first step starts a new one.
    await drawAndWait(page);
    await page.click('#step-move');
    await page.click('#step-move');
    await waitIdle(page);
    await page.click('#clear');
    await page.click('#play');
    await waitIdle(page);
    assert.equal(await findAt(page, 350, 300), '');
    assert.equal(await findAt(page, 450, 300), '3');
  });
});

describe('the readout and the grid', () => {
  let page;
  withSharedPage((opened) => {
    page = opened;
  });
  before(() => tallPage(page));

  test('the readout follows the pointer: turtle and picture point, and the pixel\'s colour', async () => {
    await page.click('#clear');
    await setSource(page, 'p(5) c(200,40,60) f(100)\n');
    await drawAndWait(page);
    for (const [px, py, colour] of [[350, 300, '#c8283c'], [10, 690, '#ffffff'], [352, 260, '#c8283c']]) {
      const { x, y } = await screenPoint(page, px, py);
      await page.mouse.move(x, y);
      assert.deepEqual(await readout(page), {
        x: String(px - 350), y: String(py - 350), px: String(px), py: String(py), colour,
      });
    }
  });

  test('the grid shows over the picture, never in its pixels, and is remembered', async () => {
    await page.click('#clear');
    await drawAndWait(page);
    const before = await canvasRgba(page);
    assert.equal(await page.isVisible('#grid-layer'), false);
    await page.check('#grid');
    assert.equal(await page.isVisible('#grid-layer'), true);
    assert.equal(pictureDifference(await canvasRgba(page), before), '');
    // The layer has its lines: the axis through home is drawn.
    const layer = await canvasRgba(page, 'grid-layer');
    assert.ok(layer[(10 * 700 + 350) * 4 + 3] > 0, 'the vertical axis');
    assert.equal(layer[(10 * 700 + 360) * 4 + 3], 0, 'between the lines');
    await page.reload();
    await waitIdle(page);
    assert.equal(await page.isChecked('#grid'), true);
    await page.uncheck('#grid');
    await page.reload();
    await waitIdle(page);
    assert.equal(await page.isChecked('#grid'), false);
  });
});

describe('the drawing in words', () => {
  let page;
  withSharedPage((opened) => {
    page = opened;
  });
  before(() => tallPage(page));

  const NAMES = ['square', 'star', 'tree', 'koch', 'spiral', 'colour_wheel', 'every_command', 'million_moves'];
  for (const name of NAMES) {
    test(`${name}: #description is zelva-render --describe's text once the run ends`, async () => {
      await page.click('#clear');
      await chooseExample(page, name);
      await page.evaluate(() => {
        document.getElementById('description').textContent = '';
      });
      await drawAndWait(page);
      await page.waitForFunction(() => document.getElementById('description').textContent !== '');
      const expected = renderDescription(join(EXAMPLES, `${name}.txt`));
      assert.equal(await page.textContent('#description'), expected);
    });
  }

  test('is a polite live region a screen reader reaches', async () => {
    assert.equal(await page.getAttribute('#description', 'aria-live'), 'polite');
    assert.equal(await page.getAttribute('#description', 'tabindex'), '0');
  });

  test('after a Clear mid-run, tells the moves after it', async () => {
    const text = 'p(1) f(100) r(90) f(100) r(90) f(100) r(90) f(100)\n';
    await page.click('#clear');
    await setSource(page, text);
    await drawAndWait(page);
    await page.click('#step-move');
    await page.click('#step-move');
    await waitIdle(page);
    await page.click('#clear');
    await page.click('#play');
    await waitIdle(page);
    await page.waitForFunction(() => /2 lines/.test(document.getElementById('description').textContent));
    // The two lines after the Clear, drawn with the pen the Clear left:
    // solid, width 0 (drawn as 1), black.
    assert.equal(await page.textContent('#description'), [
      '2 lines in 1 path.',
      'All are black (#000000) and 1 pixel wide.',
      'They span x from 0 to 100 and y from -100 to 0, in turtle coordinates: from the centre of the picture, '
        + 'x to the right and y down.',
      'Lengths are in pixels, turns in degrees.',
      'Path 1, moves 3 to 4: from (100, -100) heading 90 (down), 2 lines of 100, turning right 90 between one '
        + 'and the next. It ends at (0, 0).',
      '',
    ].join('\n'));
  });
});

// A command file that takes the turtle, drawing nothing, to turtle point
// (x, y) facing `heading`: along the axes, which are exact.
const leadTo = ({ x, y }, heading) => `p(0) r(90) f(${x}) r(90) f(${y}) r(${heading - 90})\n`;

describe('measuring', () => {
  let page;
  withSharedPage((opened) => {
    page = opened;
  });
  before(() => tallPage(page));

  // Picture points from and to, and the turtle's heading as it stands.
  const CASES = [
    [[350, 350], [450, 350], -90],
    [[100, 600], [650, 20], 37],
    [[300, 400], [303, 401], 0],
    [[600, 100], [20, 650], 1000],
    [[50, 50], [640, 660], -45],
    [[400, 200], [401, 500], 12345],
    [[699, 0], [0, 699], 180],
    [[123, 456], [654, 321], 271],
    // Half a degree off a whole one over 790 pixels: some 7 pixels off
    // with one turn and one move.
    [[5, 690], [695, 300], -90, 'corrected'],
  ];
  for (const [[fx, fy], [tx, ty], heading, corrected] of CASES) {
    test(`from (${fx}, ${fy}) to (${tx}, ${ty}) facing ${heading}: the commands land where the readout says`,
      async () => {
        const from = { x: fx - 350, y: fy - 350 };
        const to = { x: tx - 350, y: ty - 350 };
        await page.click('#clear');
        await setSource(page, leadTo(from, heading));
        await drawAndWait(page);
        await dragOnPicture(page, { px: fx, py: fy }, { px: tx, py: ty });
        const measured = await page.evaluate(() => {
          const element = document.getElementById('measure');
          return { ...element.dataset, text: element.textContent };
        });
        assert.equal(measured.distance, Math.hypot(to.x - from.x, to.y - from.y).toFixed(2));
        const exact = ((Math.atan2(to.y - from.y, to.x - from.x) * 180) / Math.PI + 360) % 360;
        assert.equal(measured.heading, exact.toFixed(2));
        assert.match(measured.text, /^[rl]\(\d+\) f\(\d+\)( [rl]\(\d+\) f\(\d+\))?$/);
        if (corrected) assert.match(measured.text, / [rl]\(\d+\) f\(\d+\)$/, 'a second pair');
        const { end } = renderTrace(Buffer.from(`${leadTo(from, heading)}${measured.text}\n`));
        const miss = Math.hypot(end.x - to.x, end.y - to.y);
        assert.equal(measured.miss, miss.toFixed(2), `${measured.text} lands at (${end.x}, ${end.y})`);
        assert.ok(miss <= 1, `${measured.text} lands ${miss} from the point`);
      });
  }

  test('from the keyboard: the cursor, M at the first point and M at the second', async () => {
    await page.click('#clear');
    await setSource(page, leadTo({ x: 0, y: 0 }, -90));
    await drawAndWait(page);
    await page.focus('#grid');
    await page.keyboard.press('Shift+Tab');
    await page.keyboard.press('m');
    for (let i = 0; i < 3; ++i) await page.keyboard.press('Shift+ArrowRight');
    for (let i = 0; i < 4; ++i) await page.keyboard.press('Shift+ArrowUp');
    await page.keyboard.press('m');
    // From home facing up, to 30 right and 40 up.
    assert.equal(await page.getAttribute('#measure', 'data-distance'), '50.00');
    const commands = await page.textContent('#measure');
    assert.match(commands, /^r\(37\) f\(\d+\)$/);
    const { end } = renderTrace(Buffer.from(`${leadTo({ x: 0, y: 0 }, -90)}${commands}\n`));
    assert.ok(Math.hypot(end.x - 30, end.y + 40) <= 1, `${commands} lands at (${end.x}, ${end.y})`);
  });
});

describe('zoom and pan', () => {
  let page;
  withSharedPage((opened) => {
    page = opened;
  });
  before(() => tallPage(page));

  const zoom = () => page.inputValue('#zoom').then(Number);
  // The picture pixel under a screen point, as the readout reads it.
  const under = async (x, y) => {
    await page.mouse.move(x, y);
    const { px, py } = await readout(page);
    return [Number(px), Number(py)];
  };

  test('by the buttons and the keys, from 1 to 8 and no further, each pixel a sharp square', async () => {
    assert.equal(await zoom(), 1);
    assert.equal(await page.$eval('#picture', (canvas) => getComputedStyle(canvas).imageRendering), 'pixelated');
    for (let i = 0; i < 9; ++i) await page.click('#zoom-in');
    assert.equal(await zoom(), 8);
    await page.click('#zoom-out');
    assert.equal(await zoom(), 7);
    await page.focus('#picture');
    await page.keyboard.press('0');
    assert.equal(await zoom(), 1);
    await page.keyboard.press('+');
    await page.keyboard.press('+');
    assert.equal(await zoom(), 3);
    await page.keyboard.press('-');
    assert.equal(await zoom(), 2);
    await page.keyboard.press('0');
  });

  test('the wheel zooms about the pointer; the readout, a click and the grid follow', async () => {
    await page.click('#clear');
    await setSource(page, 'p(1) f(100) r(90) f(100)\n');
    await drawAndWait(page);
    const box = await page.locator('#picture').boundingBox();
    const at = { x: box.x + box.width * 0.6, y: box.y + box.height * 0.4 };
    const before = await under(at.x, at.y);
    for (let i = 0; i < 3; ++i) {
      await page.mouse.wheel(0, -100);
      await page.waitForFunction((z) => document.getElementById('zoom').value === String(z), i + 2);
    }
    assert.equal(await zoom(), 4);
    const after = await under(at.x, at.y);
    assert.ok(Math.abs(after[0] - before[0]) <= 1 && Math.abs(after[1] - before[1]) <= 1,
      `(${after}) under the pointer, (${before}) before`);
    // Each picture pixel is now four screen pixels wide.
    const next = await under(at.x + 4, at.y);
    assert.equal(next[0], after[0] + 1);
    // The first line runs up from home, inside the view zoomed about (420, 280).
    assert.equal(await findAt(page, 350, 300), '1');
    await page.check('#grid');
    const grid = await page.locator('#grid-layer').boundingBox();
    const picture = await page.locator('#picture').boundingBox();
    assert.deepEqual(grid, picture);
    await page.uncheck('#grid');
    await page.mouse.move(at.x, at.y);
    for (let i = 0; i < 3; ++i) await page.mouse.wheel(0, 100);
    await page.waitForFunction(() => document.getElementById('zoom').value === '1');
  });

  test('Shift and a drag pan the zoomed picture, which keeps covering its frame', async () => {
    await page.click('#zoom-in');
    await page.click('#zoom-in');
    await page.locator('.picture-frame').scrollIntoViewIfNeeded();
    const frame = await page.locator('.picture-frame').boundingBox();
    const middle = { x: frame.x + frame.width / 2, y: frame.y + frame.height / 2 };
    const before = await under(middle.x, middle.y);
    await page.keyboard.down('Shift');
    await page.mouse.move(middle.x, middle.y);
    await page.mouse.down();
    await page.mouse.move(middle.x + 90, middle.y + 30);
    await page.mouse.up();
    await page.keyboard.up('Shift');
    const after = await under(middle.x, middle.y);
    // At 3 times, 90 screen pixels are 30 picture pixels.
    assert.ok(Math.abs(before[0] - after[0] - 30) <= 1 && Math.abs(before[1] - after[1] - 10) <= 1,
      `(${after}) after, (${before}) before`);
    // Panned far, the picture's edge stops at the frame's.
    for (let i = 0; i < 3; ++i) {
      await page.keyboard.down('Shift');
      await page.mouse.move(frame.x + 20, frame.y + 20);
      await page.mouse.down();
      await page.mouse.move(frame.x + frame.width - 20, frame.y + frame.height - 20);
      await page.mouse.up();
      await page.keyboard.up('Shift');
    }
    const picture = await page.locator('#picture').boundingBox();
    assert.ok(Math.abs(picture.x - frame.x) < 1 && Math.abs(picture.y - frame.y) < 1);
    await page.click('#zoom-out');
    await page.click('#zoom-out');
  });
});
