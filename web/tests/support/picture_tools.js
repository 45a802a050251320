// What the tests of the tools over the picture share: a click or a drag
// at picture points as the pointer makes them, the readout's figures, and
// the independent answer to "which move last drew this pixel": the command
// file with a colour of its own before every forward move, drawn by
// zelva-render, whose colour at the pixel names the move.

import { SIZE, bmpRgba, renderBmp } from './harness.js';

// A screen point within picture pixel (px, py), however the page has
// scaled and zoomed the picture: a whole one where the pixel holds one, as
// Firefox's pointer events round to whole screen pixels.
export async function screenPoint(page, px, py) {
  // Firefox moves the pointer only within the window: the frame (which
  // clips a zoomed picture) in view.
  await page.locator('.picture-frame').scrollIntoViewIfNeeded();
  const box = await page.locator('#picture').boundingBox();
  const within = (start, size, at) => {
    const unit = size / SIZE;
    const whole = Math.ceil(start + at * unit);
    return whole < start + (at + 1) * unit ? whole : start + (at + 0.5) * unit;
  };
  return { x: within(box.x, box.width, px), y: within(box.y, box.height, py) };
}

export async function clickPicture(page, px, py) {
  const { x, y } = await screenPoint(page, px, py);
  await page.mouse.click(x, y);
}

export async function dragOnPicture(page, from, to) {
  const start = await screenPoint(page, from.px, from.py);
  const end = await screenPoint(page, to.px, to.py);
  await page.mouse.move(start.x, start.y);
  await page.mouse.down();
  await page.mouse.move((start.x + end.x) / 2, (start.y + end.y) / 2);
  await page.mouse.move(end.x, end.y);
  await page.mouse.up();
}

export function readout(page) {
  return page.evaluate(() => ({ ...document.getElementById('pointer').dataset }));
}

// The move's colour: its number in red, green and blue, never white.
const colourOf = (move) => [(move >> 16) & 0xff, (move >> 8) & 0xff, move & 0xff];

// The command file with "c(R,G,B)" before each forward move naming the
// move; for files whose every "f(" is a forward move.
export function numberedMoves(text) {
  let move = 0;
  return text.replace(/\bf\(/g, () => `c(${colourOf(++move).join(',')}) f(`);
}

// Which move last set each pixel, up to move `moveLimit` when given, as
// zelva-render draws the numbered file: a function of (px, py), 0 for a
// pixel no move set (still white).
export function oracle(text, { moveLimit } = {}) {
  const rgba = bmpRgba(renderBmp(Buffer.from(numberedMoves(text)), { moveLimit }));
  return (px, py) => {
    const at = (py * SIZE + px) * 4;
    const [red, green, blue] = rgba.subarray(at, at + 3);
    if (red === 0xff && green === 0xff && blue === 0xff) return 0;
    return (red << 16) | (green << 8) | blue;
  };
}

// Some pixels each move set, and some none did: `count` of either kind,
// spread over the picture by a seed of their own.
export function samplePixels(moveAt, seed, count) {
  let state = seed;
  const next = () => {
    state = (state * 1103515245 + 12345) % 2147483648;
    return state % (SIZE * SIZE);
  };
  const drawn = [];
  const undrawn = [];
  for (let tries = 0; tries < 200000 && (drawn.length < count || undrawn.length < 1); ++tries) {
    const pixel = next();
    const [px, py] = [pixel % SIZE, Math.floor(pixel / SIZE)];
    if (moveAt(px, py) !== 0) {
      if (drawn.length < count) drawn.push([px, py]);
    } else if (undrawn.length < 1) {
      undrawn.push([px, py]);
    }
  }
  return { drawn, undrawn };
}
