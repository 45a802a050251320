// Playing at a pace: a run played slowly shows only exact pictures between
// moves, during a move the pixels the turtle has passed, and ends as a
// plain run; the turtle is drawn on its own layer, never on the picture.

import assert from 'node:assert/strict';
import { beforeEach, describe, test } from 'node:test';
import {
  SIZE, bmpRgba, canvasRgba, downloaded, drawAndWait, pictureDifference, renderBmp, renderTrace, typeSource,
  waitIdle, withSharedPage,
} from './support/harness.js';
import { assertTraced, blank, movePoints, panel, scrubTo } from './support/watching.js';

// The pixels that differ between two pictures, by index.
function pixelsBetween(before, after) {
  const pixels = [];
  for (let pixel = 0; pixel < SIZE * SIZE; ++pixel) {
    if (before.readUInt32BE(pixel * 4) !== after.readUInt32BE(pixel * 4)) pixels.push(pixel);
  }
  return pixels;
}

// The pixels' bounding box, two pixels wider each way: { x, y, width, height }.
function boxAround(pixels) {
  const xs = pixels.map((pixel) => pixel % SIZE);
  const ys = pixels.map((pixel) => Math.floor(pixel / SIZE));
  const x = Math.max(0, Math.min(...xs) - 2);
  const y = Math.max(0, Math.min(...ys) - 2);
  return { x, y, width: Math.min(SIZE, Math.max(...xs) + 3) - x, height: Math.min(SIZE, Math.max(...ys) + 3) - y };
}

// In the page: from the next frame on, at every frame until the run has
// ended, the panel's words and moves, the run's state and the pixels of
// the picture and of the layer over it in each box, as base64 RGBA;
// resolves to those looks, each kept only when it differs from the one before.
function lookAtEveryFrame(boxes) {
  const base64 = (data) => {
    let binary = '';
    for (let i = 0; i < data.length; i += 0x8000) binary += String.fromCharCode(...data.subarray(i, i + 0x8000));
    return btoa(binary);
  };
  const pixels = (id) => {
    const context = document.getElementById(id).getContext('2d');
    return boxes.map(({ x, y, width, height }) => base64(context.getImageData(x, y, width, height).data));
  };
  const looks = [];
  return new Promise((resolve) => {
    const look = () => {
      const { words, moves } = document.getElementById('turtle-state').dataset;
      const next = { words, moves, run: document.documentElement.dataset.run, picture: pixels('picture'), layer: pixels('turtle') };
      const last = looks.at(-1);
      if (!last || JSON.stringify(last) !== JSON.stringify(next)) looks.push(next);
      if (next.run === 'ended' || looks.length > 2000) resolve(looks);
      else requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  });
}

// What is seen in a box: the layer over the picture, as { pixel (its index
// in the picture), rgba (as a number, null where the layer is partly
// transparent and so blends) }.
function seenPixels(picture, layer, { x, y, width, height }) {
  const seen = [];
  for (let row = 0; row < height; ++row) {
    for (let column = 0; column < width; ++column) {
      const at = (row * width + column) * 4;
      const alpha = layer[at + 3];
      const rgba = alpha === 0 ? picture.readUInt32BE(at) : alpha === 255 ? layer.readUInt32BE(at) : null;
      seen.push({ pixel: (y + row) * SIZE + x + column, rgba });
    }
  }
  return seen;
}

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

  test('seen at every frame of a slow run, a forward move shows exactly the pixels the turtle has passed', async () => {
    const text = 'p(3) c(200,40,60) f(100) r(90) f(60)';
    const bytes = Buffer.from(text);
    // What each word does: the third and the fifth move.
    const moving = [false, false, true, false, true];
    const rendered = [0, 1, 2].map((k) => bmpRgba(renderBmp(bytes, { moveLimit: k })));
    const points = movePoints(renderTrace(bytes).calls);
    // Each move's own pixels, and a box round them.
    const covered = [1, 2].map((k) => pixelsBetween(rendered[k - 1], rendered[k]));
    const boxes = covered.map(boxAround);
    await page.click('#clear');
    await typeSource(page, text);
    await page.click('#step');
    await page.click('#step');
    // The layer then holds what the move shows of its pixels, and nothing else.
    await page.uncheck('#show-turtle');
    await page.selectOption('#speed', 'slow');
    await page.evaluate(`window.looks = (${lookAtEveryFrame})(${JSON.stringify(boxes)}); undefined`);
    await page.click('#play');
    const looks = await page.evaluate('window.looks');
    await page.check('#show-turtle');
    await page.selectOption('#speed', 'instant');

    // The most pixels of each move seen in each box so far, and the looks
    // at each move with some of its pixels shown and some not yet.
    const shown = new Map();
    const midway = [0, 0];
    for (const look of looks) {
      const moves = Number(look.moves);
      const where = `${look.run} after ${look.words} words, ${moves} moves`;
      const under = look.run !== 'ended' && moving[Number(look.words) - 1] ? moves : null;
      for (const [index, box] of boxes.entries()) {
        const picture = Buffer.from(look.picture[index], 'base64');
        const layer = Buffer.from(look.layer[index], 'base64');
        // Between moves, and during a turn: the picture after the moves made.
        const seen = seenPixels(picture, layer, box);
        if (under === null) {
          const wrong = seen.filter(({ pixel, rgba }) => rgba === null || rgba !== rendered[moves].readUInt32BE(pixel * 4));
          assert.deepEqual(wrong.slice(0, 3), [], `${where}: ${wrong.length} pixels are not those after move ${moves}`);
          continue;
        }
        // During move m, the picture before it, and of the move's own
        // pixels those behind the turtle: all of them, and none ahead.
        const own = new Set(covered[under - 1]);
        const [from, to] = [points[under - 1], points[under]];
        const along = (pixel) => ((pixel % SIZE) - from[0]) * (to[0] - from[0]) + (Math.floor(pixel / SIZE) - from[1]) * (to[1] - from[1]);
        const passed = [];
        const ahead = [];
        for (const { pixel, rgba } of seen) {
          const before = rendered[under - 1].readUInt32BE(pixel * 4);
          const after = rendered[under].readUInt32BE(pixel * 4);
          if (!own.has(pixel)) assert.equal(rgba, before, `${where}: pixel ${pixel} is not the picture before move ${under}`);
          else if (rgba === after) passed.push(along(pixel));
          else if (rgba === before) ahead.push(along(pixel));
          else assert.equal(rgba, null, `${where}: pixel ${pixel} of move ${under} is neither before nor after it`);
        }
        const key = `${under} ${index}`;
        assert.ok(passed.length >= (shown.get(key) ?? 0), `${where}: the move shows fewer pixels than before`);
        shown.set(key, passed.length);
        if (passed.length === 0 || ahead.length === 0) continue;
        assert.ok(Math.max(...passed) < Math.min(...ahead), `${where}: a pixel ahead of the turtle shows, or one behind it does not`);
        midway[under - 1] += 1;
      }
    }
    assert.deepEqual(midway.map((count) => count > 0), [true, true], `looks mid-move: ${midway}`);
    assert.equal(looks.at(-1).run, 'ended');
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
