// What the page refuses, or draws nothing of, it says plainly, and it stays
// usable: after each, the tree still draws as zelva-render draws it.

import assert from 'node:assert/strict';
import { join } from 'node:path';
import { beforeEach, describe, test } from 'node:test';
import {
  EXAMPLES, SIZE, bmpRgba, canvasRgba, chooseExample, drawAndWait, openPage, pictureDifference, renderBmp,
  sourceText, withSharedPage,
} from './support/harness.js';

const WHITE = Buffer.alloc(SIZE * SIZE * 4, 0xff);

async function statusAfter(page, action) {
  await page.evaluate(() => {
    document.getElementById('status').textContent = '';
  });
  await action();
  await page.waitForFunction(() => document.getElementById('status').textContent !== '');
  return page.textContent('#status');
}

async function stillDrawsTheTree(page) {
  await chooseExample(page, 'tree');
  await drawAndWait(page);
  const expected = renderBmp(join(EXAMPLES, 'tree.txt'));
  assert.equal(pictureDifference(await canvasRgba(page), bmpRgba(expected)), '');
  assert.deepEqual(page.errors, []);
}

function openBytes(page, name, bytes) {
  return page.setInputFiles('#open', { name, mimeType: 'application/octet-stream', buffer: bytes });
}

describe('bad input', () => {
  let suite;
  let page;
  withSharedPage((opened, started) => {
    page = opened;
    suite = started;
  });
  beforeEach(() => page.click('#clear'));

  test('a binary file (NUL bytes) is refused and the text stays', async () => {
    const before = await sourceText(page);
    const picture = Buffer.from('89504e470d0a1a0a0000000d49484452000002bc', 'hex');
    assert.match(await statusAfter(page, () => openBytes(page, 'photo.png', picture)),
      /photo\.png is not a text file \(it holds NUL bytes\)/);
    assert.equal(await sourceText(page), before);
    await stillDrawsTheTree(page);
  });

  test('a 100 MB file is refused without being read', async () => {
    const before = await sourceText(page);
    const message = await statusAfter(page, () =>
      page.evaluate(() => {
        // Made in the page: handing 100 MB over from the test would take longer than the page does.
        const input = document.getElementById('open');
        const files = new DataTransfer();
        files.items.add(new File([new Uint8Array(100 * 1024 * 1024).fill(0x66)], 'huge.txt'));
        input.files = files.files;
        input.dispatchEvent(new Event('change', { bubbles: true }));
      }),
    );
    assert.match(message, /huge\.txt is 100\.0 MiB: the page draws command files of up to 16\.0 MiB/);
    assert.equal(await sourceText(page), before);
    await stillDrawsTheTree(page);
  });

  test('a text over the limit typed into the editor is not drawn', async () => {
    await page.evaluate(() => {
      const editor = document.getElementById('source');
      editor.value = 'f(1)'.repeat(4.5 * 1024 * 1024);
      editor.dispatchEvent(new Event('input', { bubbles: true }));
    });
    assert.match(await statusAfter(page, () => page.click('#draw')), /The text is 18\.0 MiB/);
    assert.equal(await page.getAttribute('html', 'data-state'), 'idle');
    assert.equal(pictureDifference(await canvasRgba(page), WHITE), '');
    await stillDrawsTheTree(page);
  });

  test('a file with no command is opened, and the run says it drew nothing', async () => {
    const opened = await statusAfter(page, () => openBytes(page, 'notes.txt', Buffer.from('forward 100\nright 90\n')));
    assert.match(opened, /notes\.txt: The text holds no command/);
    assert.equal(await sourceText(page), 'forward 100\nright 90\n');
    await drawAndWait(page);
    assert.match(await page.textContent('#status'), /holds no command, so nothing was drawn/);
    assert.equal(pictureDifference(await canvasRgba(page), WHITE), '');
    await stillDrawsTheTree(page);
  });

  test('a file that is not UTF-8 opens and draws as zelva-render draws its bytes', async () => {
    const latin1 = Buffer.from('p(2) c(0,0,255) \xe9t\xe9 f(100) r(90) f(50)', 'latin1');
    assert.match(await statusAfter(page, () => openBytes(page, 'ete.txt', latin1)), /ete\.txt is not UTF-8 text/);
    await drawAndWait(page);
    assert.equal(pictureDifference(await canvasRgba(page), bmpRgba(renderBmp(latin1))), '');
  });

  test('past 32 MB of lines kept for SVG the SVG is refused, and Clear makes it whole again', async () => {
    // Two runs of 3,000,000 joined lines, 8 bytes each, without a Clear between them.
    await page.evaluate(() => {
      document.getElementById('source').value = `p(1)${'f(1)'.repeat(3000000)}`;
    });
    await page.fill('#limit', '3000000');
    await drawAndWait(page);
    await drawAndWait(page);
    await page.selectOption('#format', 'svg');
    assert.match(await statusAfter(page, () => page.click('#save')),
      /Not saved as SVG: the lines since the last Clear are too many to keep \(over 32 MB\)/);
    await page.click('#clear');
    await page.fill('#limit', '1000000');
    await stillDrawsTheTree(page);
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save')]);
    assert.equal(download.suggestedFilename(), 'tree.svg');
    await page.selectOption('#format', 'png');
  });

  test('an address whose text cannot be read says so and leaves the page usable', async () => {
    const broken = await openPage(suite, '#text=not-deflate-data');
    assert.match(await broken.textContent('#status'), /The link's text cannot be read: the link was cut short or changed after it was made/);
    await stillDrawsTheTree(broken);
    await broken.close();
  });
});
