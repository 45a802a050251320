// Watching a run: the timeline shows the run after any move k as
// zelva-render --move-limit k draws and traces it, and going on from there
// goes on with the same run; steps highlight each command's own text and
// show the traced state; the panel says how numbers were read in the
// check's words; a run played slowly shows only exact pictures between
// moves and ends as a plain run; the turtle is drawn on its own layer,
// never on the picture; and the keys work wherever the focused control
// does not take them itself.

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { beforeEach, describe, test } from 'node:test';
import {
  EXAMPLES, SIZE, bmpRgba, canvasRgba, chooseExample, downloaded, drawAndWait, openPage, pictureDifference,
  renderBmp, renderFindings, renderTrace, setSource, typeSource, waitIdle, withSharedPage,
} from './support/harness.js';

const blank = () => Buffer.alloc(SIZE * SIZE * 4, 0xff);

// In the page: the text the editor shows highlighted, or whether it is
// `expected`.
const HIGHLIGHTED = (expected) => {
  const marks = document.getElementById('source').shadowRoot.querySelectorAll('.zelva-highlighted');
  const text = [...marks].map((mark) => mark.textContent).join('');
  return expected === undefined ? text : text === expected;
};

function panel(page) {
  return page.$eval('#turtle-state', (element) => ({ ...element.dataset }));
}

// The panel's figures against a trace's end line.
async function assertTraced(page, end, where) {
  const { x, y, heading, moves, words } = await panel(page);
  assert.deepEqual({ x, y, heading, moves, words }, {
    x: String(end.x), y: String(end.y), heading: String(end.heading), moves: String(end.moves),
    words: String(end.words),
  }, where);
}

// Sets the timeline to `moves` as a script does, and waits for the picture
// to stand.
async function scrubTo(page, moves) {
  await page.$eval('#timeline', (input, value) => {
    input.value = String(value);
    input.dispatchEvent(new Event('input'));
  }, moves);
  await waitIdle(page);
}

async function openFile(page, name, bytes) {
  await page.setInputFiles('#open', { name, mimeType: 'text/plain', buffer: bytes });
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Opened'));
}

// The end points of a trace's moves, from the centre on.
function movePoints(calls) {
  const points = [[350, 350]];
  for (const call of calls) {
    const [name, x, y] = call.split(' ');
    if (name === 'lineto') points.push([Number(x), Number(y)]);
  }
  return points;
}

// The first move after the turtle turned, seen in the directions of the
// moves around it; null when it never turns.
function firstMoveAfterATurn(calls) {
  const points = movePoints(calls);
  const direction = (i) => [points[i][0] - points[i - 1][0], points[i][1] - points[i - 1][1]];
  for (let i = 2; i < points.length; ++i) {
    const [ax, ay] = direction(i - 1);
    const [bx, by] = direction(i);
    if ((ax || ay) && (bx || by) && (ax * by - ay * bx !== 0 || ax * bx + ay * by < 0)) return i;
  }
  return null;
}

// The first move drawn in a colour set after a move; null when none is.
function firstMoveAfterAColourChange(calls) {
  let moves = 0;
  for (const call of calls) {
    if (call.startsWith('lineto')) ++moves;
    else if (call.startsWith('color') && moves > 0) return moves + 1;
  }
  return null;
}

// A generator of k, the same at every run of the tests.
function randomMoves(seed, last, count) {
  let state = seed;
  const moves = [];
  for (let i = 0; i < count; ++i) {
    state = (state * 1103515245 + 12345) % 2147483648;
    moves.push(state % (last + 1));
  }
  return moves;
}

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
});

describe('playing', () => {
  let page;
  withSharedPage((opened) => {
    page = opened;
  });

  test('played slowly, paused, shown at an earlier move and played on, a run ends with the picture of a plain run', async () => {
    const text = 'p(3) c(200,40,60) f(100) r(120) f(100) r(120) f(100)';
    const bytes = Buffer.from(text);
    await page.click('#clear');
    await typeSource(page, text);
    await page.selectOption('#speed', 'slow');
    await page.click('#play');
    assert.equal(await page.getAttribute('html', 'data-state'), 'running');
    // Between moves and during them the picture is an exact one of the run
    // so far: with the move under way (counted) drawn or not yet.
    const seen = new Set();
    for (let look = 0; look < 30 && seen.size < 2; ++look) {
      const moves = Number((await panel(page)).moves);
      const picture = await canvasRgba(page);
      const exact = [moves, moves - 1].filter((k) => k >= 0).find((k) =>
        pictureDifference(picture, bmpRgba(renderBmp(bytes, { moveLimit: k }))) === '');
      assert.notEqual(exact, undefined, `a picture after ${moves} moves is none of the run's`);
      seen.add(exact);
      await page.waitForTimeout(150);
    }
    assert.ok(seen.size >= 2, 'the run never moved');
    await page.click('#play');
    assert.equal(await page.getAttribute('html', 'data-run'), 'paused');
    await scrubTo(page, 0);
    assert.equal(pictureDifference(await canvasRgba(page), blank()), '');
    await page.selectOption('#speed', 'fast');
    await page.click('#play');
    await waitIdle(page);
    assert.equal(await page.getAttribute('html', 'data-run'), 'ended');
    assert.equal(pictureDifference(await canvasRgba(page), bmpRgba(renderBmp(bytes))), '');
    await assertTraced(page, renderTrace(bytes).end, 'the end');
    await page.selectOption('#speed', 'instant');
  });
});

// The turtle layer's pixels as RGBA.
const layerRgba = (page) => canvasRgba(page, 'turtle');

const pixelAt = (rgba, x, y) => [...rgba.subarray((y * SIZE + x) * 4, (y * SIZE + x) * 4 + 4)];
const drawnPixels = (rgba) => rgba.filter((_, i) => i % 4 === 3 && rgba[i] > 0).length;

describe('the turtle', () => {
  let page;
  withSharedPage((opened) => {
    page = opened;
  });
  beforeEach(() => page.click('#clear'));

  test('is filled with the pen\'s colour while the pen draws, hollow while it is clear, one size for every width', async () => {
    const sizes = [];
    for (const [text, filled] of [
      ['p(1) c(200,30,40) f(100) r(45)', true],
      ['p(40) c(200,30,40) f(100) r(45)', true],
      ['p(1) c(200,30,40) f(100) p(0) r(45)', false],
    ]) {
      await typeSource(page, text);
      await drawAndWait(page);
      const layer = await layerRgba(page);
      const [r, g, b, alpha] = pixelAt(layer, 350, 250);
      if (filled) assert.deepEqual([r, g, b, alpha], [200, 30, 40, 255], text);
      else assert.ok(alpha < 200 && !(r === 200 && g === 30 && b === 40), `${text}: ${[r, g, b, alpha]}`);
      sizes.push(drawnPixels(layer));
    }
    assert.equal(sizes[0], sizes[1], 'the turtle grows with the pen');
  });

  test('is never on the picture: the canvas, the BMP and the PNG saved are zelva-render\'s', async () => {
    const text = 'p(5) c(20,120,200) f(150) r(60)';
    await typeSource(page, text);
    await drawAndWait(page);
    assert.ok(drawnPixels(await layerRgba(page)) > 50, 'no turtle to keep off the picture');
    const expected = renderBmp(Buffer.from(text));
    assert.equal(pictureDifference(await canvasRgba(page), bmpRgba(expected)), '');
    await page.selectOption('#format', 'bmp');
    assert.ok((await downloaded(page, () => page.click('#save'))).bytes.equals(expected));
    await page.selectOption('#format', 'png');
    const png = (await downloaded(page, () => page.click('#save'))).bytes;
    const decoded = await page.evaluate(async (base64) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      const context = new OffscreenCanvas(700, 700).getContext('2d');
      context.drawImage(image, 0, 0);
      const { data } = context.getImageData(0, 0, 700, 700);
      let binary = '';
      for (let i = 0; i < data.length; i += 0x8000) binary += String.fromCharCode(...data.subarray(i, i + 0x8000));
      return btoa(binary);
    }, png.toString('base64'));
    assert.equal(pictureDifference(Buffer.from(decoded, 'base64'), bmpRgba(expected)), '');
  });

  test('off the picture, an arrow at its edge points to it; hidden, nothing is drawn', async () => {
    await typeSource(page, 'p(1) f(1000)');
    await drawAndWait(page);
    const layer = await layerRgba(page);
    // Straight above the picture: at the top edge, above the middle.
    assert.ok(pixelAt(layer, 350, 14)[3] > 0);
    assert.equal(drawnPixels(layer.subarray(40 * SIZE * 4)), 0);
    await page.uncheck('#show-turtle');
    assert.equal(drawnPixels(await layerRgba(page)), 0);
    await page.check('#show-turtle');
    assert.ok(drawnPixels(await layerRgba(page)) > 0);
  });
});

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
