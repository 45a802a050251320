// Every example drawn in the page gives zelva-render's picture: the canvas
// holds its pixels, and "Ulozit vysledek" saves its BMP byte for byte, its
// SVG and a PNG of the same pixels.

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import {
  EXAMPLES, bmpRgba, canvasRgba, chooseExample, downloaded, drawAndWait, pictureDifference, renderBmp,
  renderSvg, withSharedPage,
} from './support/harness.js';

const EXAMPLE_NAMES = [
  'tree', 'koch', 'colour_wheel', 'million_moves', 'spiral', 'star', 'every_command', 'square',
];

async function saveAs(page, format) {
  await page.selectOption('#format', format);
  return downloaded(page, () => page.click('#save'));
}

describe('examples', () => {
  let page;
  withSharedPage((opened) => {
    page = opened;
  });

  for (const name of EXAMPLE_NAMES) {
    test(`${name} draws zelva-render's picture and saves its BMP`, async () => {
      await page.click('#clear');
      await chooseExample(page, name);
      await drawAndWait(page);
      const expected = renderBmp(join(EXAMPLES, `${name}.txt`));

      assert.equal(pictureDifference(await canvasRgba(page), bmpRgba(expected)), '');
      const bmp = await saveAs(page, 'bmp');
      assert.equal(bmp.name, `${name}.bmp`);
      assert.ok(bmp.bytes.equals(expected), 'the saved BMP differs from zelva-render --output x.bmp');
      assert.deepEqual(page.errors, []);
    });
  }

  test('the SVG is zelva-render\'s, and the PNG holds the picture\'s pixels', async () => {
    await page.click('#clear');
    await chooseExample(page, 'star');
    await drawAndWait(page);

    const svg = await saveAs(page, 'svg');
    assert.equal(svg.bytes.toString(), renderSvg(join(EXAMPLES, 'star.txt')).toString());

    const png = await saveAs(page, 'png');
    assert.deepEqual(png.bytes.subarray(1, 4).toString(), 'PNG');
    const decoded = await page.evaluate(async (base64) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const { data } = context.getImageData(0, 0, image.width, image.height);
      let binary = '';
      for (let i = 0; i < data.length; i += 0x8000) binary += String.fromCharCode(...data.subarray(i, i + 0x8000));
      return btoa(binary);
    }, png.bytes.toString('base64'));
    assert.equal(pictureDifference(Buffer.from(decoded, 'base64'), bmpRgba(renderBmp(join(EXAMPLES, 'star.txt')))), '');
  });

  test('the work file downloads as data.txt, as zelva-render writes it', async () => {
    await chooseExample(page, 'every_command');
    await drawAndWait(page);
    const work = await downloaded(page, () => page.click('#work-file'));
    assert.equal(work.name, 'data.txt');
    const source = readFileSync(join(EXAMPLES, 'every_command.txt'));
    // The normalization's rules, applied independently: layout dropped,
    // "(" and "," one blank, ")" a line end stored as CR LF.
    const expected = Buffer.from(
      [...source].flatMap((byte) => {
        if (byte === 0x20 || byte === 0x09 || byte === 0x0a || byte === 0x0d) return [];
        if (byte === 0x28 || byte === 0x2c) return [0x20];
        if (byte === 0x29) return [0x0d, 0x0a];
        return [byte];
      }),
    );
    assert.ok(work.bytes.equals(expected));
  });
});
