// A run in the page behaves as the window's: the move limit ends it, a change
// of the field counts from the next command, and Clear, saving and another
// press of "Vykreslit" come between two moves without disturbing it.

import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { beforeEach, describe, test } from 'node:test';
import {
  EXAMPLES, SIZE, bmpRgba, canvasRgba, chooseExample, downloaded, drawAndWait, pictureDifference, renderBmp,
  renderSvg, setSource, waitIdle, withSharedPage,
} from './support/harness.js';

const MILLION = join(EXAMPLES, 'million_moves.txt');

// Short red segments that never touch one another, each followed by forty
// moves that draw nothing, in rows from the top left: about a million moves.
// Blanked after move m, such a run ends with the picture of the whole run
// less the pixels of its first m moves.
function separateSegments() {
  const parts = ['p(0) l(90) f(340) r(90) f(340) r(90)'];
  const slot = `p(1)c(255,0,0)f(2)p(0)f(1)f(0)${'f()'.repeat(39)}`;
  for (let row = 0; row < 110; ++row) {
    parts.push(slot.repeat(226), 'p(0) r(90) f(4) r(90) f(678) l(180)');
  }
  return Buffer.from(parts.join('\n'));
}

// Starts a run and runs `act` in the page between two of its slices, once
// it has drawn for a slice, while it goes on; resolves to act's result and
// the moves made by then as the status shows them after `act` (a Clear or
// a save paints, which brings the status up to date). The run's slices are
// message tasks, and so is each look here, which therefore comes between
// two slices whatever the machine's speed; a run that ends first resolves
// to { running: false } rather than waiting for ever.
async function midRun(page, act) {
  // Set up before the press; the page awaits nothing here.
  await page.evaluate(`window.midRun = new Promise((resolve) => {
    const looks = new MessageChannel();
    let seenRunning = 0;
    looks.port1.onmessage = () => {
      const running = document.documentElement.dataset.state === 'running';
      if (running) seenRunning += 1;
      if (seenRunning === 2) {
        looks.port1.close();
        const result = (${act})();
        resolve({ running: true, moves: Number(document.getElementById('status').dataset.moves), result });
      } else if (running || seenRunning === 0) {
        looks.port2.postMessage(null);
      } else {
        looks.port1.close();
        resolve({ running: false });
      }
    };
    looks.port2.postMessage(null);
  }); undefined`);
  await page.click('#draw');
  return page.evaluate('window.midRun');
}

async function finalMoves(page) {
  await waitIdle(page);
  return Number(await page.getAttribute('#status', 'data-moves'));
}

async function openFile(page, name, bytes) {
  await page.setInputFiles('#open', { name, mimeType: 'text/plain', buffer: bytes });
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Opened'));
}

describe('runs', () => {
  let page;
  withSharedPage((opened) => {
    page = opened;
  });
  beforeEach(async () => {
    await page.click('#clear');
    await page.fill('#limit', '1000000');
  });

  test('the move limit ends the run after that many moves', async () => {
    await chooseExample(page, 'tree');
    await page.fill('#limit', '500');
    await drawAndWait(page);
    assert.equal(await page.getAttribute('#status', 'data-moves'), '500');
    const expected = renderBmp(join(EXAMPLES, 'tree.txt'), { moveLimit: 500 });
    assert.equal(pictureDifference(await canvasRgba(page), bmpRgba(expected)), '');
  });

  test('a limit lowered during a run ends it at the next command', async () => {
    await chooseExample(page, 'million_moves');
    const { running } = await midRun(page, () => {
      const limit = document.getElementById('limit');
      limit.value = '1';
    });
    assert.ok(running);
    const moves = await finalMoves(page);
    assert.ok(moves > 0 && moves < 1000000, `${moves} moves`);
    // Stopped before the command after move m, the run is the one limited to m.
    const expected = renderBmp(MILLION, { moveLimit: moves });
    assert.equal(pictureDifference(await canvasRgba(page), bmpRgba(expected)), '');
  });

  test('emptied during a run, the field reads as 0: the run ends and the field shows "0"', async () => {
    await chooseExample(page, 'million_moves');
    const { running } = await midRun(page, () => {
      document.getElementById('limit').value = '';
    });
    assert.ok(running);
    const moves = await finalMoves(page);
    assert.ok(moves < 1000000);
    assert.equal(await page.inputValue('#limit'), '0');
    assert.equal(pictureDifference(await canvasRgba(page), bmpRgba(renderBmp(MILLION, { moveLimit: moves }))), '');
  });

  test('Clear during a run blanks what was drawn and resets the pen; the run goes on', async () => {
    const segments = separateSegments();
    await openFile(page, 'segments.txt', segments);
    const { running, moves } = await midRun(page, () => document.getElementById('clear').click());
    assert.ok(running);
    assert.equal(await finalMoves(page), 1000000);

    const whole = bmpRgba(renderBmp(segments));
    const before = bmpRgba(renderBmp(segments, { moveLimit: moves }));
    const expected = Buffer.from(whole);
    for (let i = 0; i < SIZE * SIZE * 4; i += 4) {
      if (before.readUInt32BE(i) !== 0xffffffff) expected.writeUInt32BE(0xffffffff, i);
    }
    assert.notEqual(pictureDifference(expected, whole), '', 'the Clear came before any line was drawn');
    assert.equal(pictureDifference(await canvasRgba(page), expected), '');
  });

  test('Clear resets the pen to black: a run that sets no colour draws in black', async () => {
    await setSource(page, 'c(255,0,0) p(3) f(10)');
    await drawAndWait(page);
    await page.click('#clear');
    await setSource(page, 'p(1) f(50)');
    await drawAndWait(page);
    // A thin line sets its start pixel and every pixel before its end.
    const expected = Buffer.alloc(SIZE * SIZE * 4, 0xff);
    for (let y = 301; y <= 350; ++y) expected.writeUInt32BE(0x000000ff, (y * SIZE + 350) * 4);
    assert.equal(pictureDifference(await canvasRgba(page), expected), '');
  });

  test('a save during a run holds the picture drawn so far', async () => {
    await chooseExample(page, 'million_moves');
    await page.selectOption('#format', 'bmp');
    const saving = page.waitForEvent('download');
    const { running, moves } = await midRun(page, () => document.getElementById('save').click());
    const saved = readFileSync(await (await saving).path());
    assert.ok(running);
    assert.ok(saved.equals(renderBmp(MILLION, { moveLimit: moves })));
    assert.equal(await finalMoves(page), 1000000);
  });

  test('"Vykreslit" during a run ends it and starts the text now in the editor', async () => {
    await chooseExample(page, 'million_moves');
    const runs = Number(await page.getAttribute('#status', 'data-runs'));
    const { running } = await midRun(page, () => {
      document.getElementById('source').value = 'p(1) f(10) r(90) f(20)';
      document.getElementById('draw').click();
    });
    assert.ok(running);
    assert.equal(await finalMoves(page), 2);
    assert.equal(Number(await page.getAttribute('#status', 'data-runs')), runs + 2);
    const work = await downloaded(page, () => page.click('#work-file'));
    assert.equal(work.bytes.toString(), 'p 1\r\nf 10\r\nr 90\r\nf 20\r\n');
    assert.deepEqual(page.errors, []);
  });
});

describe('the move-limit field', () => {
  let page;
  withSharedPage((opened) => {
    page = opened;
  });

  test('takes digits and signs only, steps with the arrow keys and turns text that is no number into "0"', async () => {
    await page.fill('#limit', '');
    await page.type('#limit', '12a3 x');
    assert.equal(await page.inputValue('#limit'), '123');
    await page.press('#limit', 'ArrowUp');
    assert.equal(await page.inputValue('#limit'), '124');
    await page.fill('#limit', '2147483647');
    await page.press('#limit', 'ArrowUp');
    assert.equal(await page.inputValue('#limit'), '-2147483648');
    await page.click('#limit-down');
    assert.equal(await page.inputValue('#limit'), '2147483647');
    await page.fill('#limit', '');
    await page.type('#limit', '1-2');
    await page.click('#source');
    assert.equal(await page.inputValue('#limit'), '0');
  });

  test('a limit of -5 draws nothing and stays as typed', async () => {
    await chooseExample(page, 'square');
    await page.fill('#limit', '-5');
    await drawAndWait(page);
    assert.equal(await page.inputValue('#limit'), '-5');
    assert.equal(await page.getAttribute('#status', 'data-moves'), '0');
    assert.equal(pictureDifference(await canvasRgba(page), Buffer.alloc(SIZE * SIZE * 4, 0xff)), '');
  });
});

describe('the core warmed up after loading', () => {
  let page;
  withSharedPage((opened) => {
    page = opened;
  });

  // The warm-up draws in colours and widths of its own, in a session of its
  // own: none of it may show in the page's picture, pen, run, lines kept
  // for SVG or work file. A Clear would hide most of that: the status
  // counts the runs the page's session has started.
  test('starts no run of the page\'s: the picture blank, no lines kept, no work file, and the pen as at start', async () => {
    await page.waitForSelector('html[data-core="warm"]');
    assert.equal(await page.getAttribute('#status', 'data-runs'), '0');
    assert.equal(pictureDifference(await canvasRgba(page), Buffer.alloc(SIZE * SIZE * 4, 0xff)), '');
    assert.equal(await page.getAttribute('html', 'data-run'), null);
    assert.equal(await page.isDisabled('#work-file'), true);
    assert.equal(await page.getAttribute('#timeline', 'max'), '0');
    await page.selectOption('#format', 'svg');
    const lines = await downloaded(page, () => page.click('#save'));
    assert.equal(lines.bytes.toString(), renderSvg(Buffer.from('p(1)')).toString(), 'lines kept for SVG');
    // No colour of its own: it draws with the pen the page starts with.
    const text = 'p(3) f(100) r(90) f(100)';
    const folder = mkdtempSync(join(tmpdir(), 'zelva-warm-'));
    try {
      writeFileSync(join(folder, 'soubor.txt'), text);
      await setSource(page, text);
      await drawAndWait(page);
      assert.equal(await page.getAttribute('#status', 'data-runs'), '1');
      const expected = renderBmp(join(folder, 'soubor.txt'));
      assert.equal(pictureDifference(await canvasRgba(page), bmpRgba(expected)), '');
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
    assert.deepEqual(page.errors, []);
  });
});
