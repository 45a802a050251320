// Playing at a pace: a run played slowly shows only exact pictures between
// moves and ends as a plain run; the turtle is drawn on its own layer,
// never on the picture.

import assert from 'node:assert/strict';
import { beforeEach, describe, test } from 'node:test';
import {
  SIZE, bmpRgba, canvasRgba, downloaded, drawAndWait, pictureDifference, renderBmp, renderTrace, typeSource,
  waitIdle, withSharedPage,
} from './support/harness.js';
import { assertTraced, blank, panel, scrubTo } from './support/watching.js';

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
