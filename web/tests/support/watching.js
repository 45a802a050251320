// What the tests of watching a run share: the panel's figures against
// zelva-render --trace, the editor's highlight, the timeline set as a
// script sets it, and where a trace's moves turn and change colour.

import assert from 'node:assert/strict';
import { SIZE, waitIdle } from './harness.js';

export const blank = () => Buffer.alloc(SIZE * SIZE * 4, 0xff);

// In the page: the text the editor shows highlighted, or whether it is
// `expected`.
export const HIGHLIGHTED = (expected) => {
  const marks = document.getElementById('source').shadowRoot.querySelectorAll('.zelva-highlighted');
  const text = [...marks].map((mark) => mark.textContent).join('');
  return expected === undefined ? text : text === expected;
};

// The panel's figures (see turtle_panel.js), read in one call.
export function panel(page) {
  return page.evaluate(() => ({ ...document.getElementById('turtle-state').dataset }));
}

// The panel's figures against a trace's end line.
export async function assertTraced(page, end, where) {
  const { x, y, heading, moves, words } = await panel(page);
  assert.deepEqual({ x, y, heading, moves, words }, {
    x: String(end.x), y: String(end.y), heading: String(end.heading), moves: String(end.moves),
    words: String(end.words),
  }, where);
}

// Sets the timeline to `moves` as a script does, and waits for the picture
// to stand.
export async function scrubTo(page, moves) {
  await page.evaluate((value) => {
    const input = document.getElementById('timeline');
    input.value = String(value);
    input.dispatchEvent(new Event('input'));
  }, moves);
  await waitIdle(page);
}

// The end points of a trace's moves, from the centre on.
export function movePoints(calls) {
  const points = [[350, 350]];
  for (const call of calls) {
    const [name, x, y] = call.split(' ');
    if (name === 'lineto') points.push([Number(x), Number(y)]);
  }
  return points;
}

// The first move after the turtle turned, seen in the directions of the
// moves around it; null when it never turns.
export function firstMoveAfterATurn(calls) {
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
export function firstMoveAfterAColourChange(calls) {
  let moves = 0;
  for (const call of calls) {
    if (call.startsWith('lineto')) ++moves;
    else if (call.startsWith('color') && moves > 0) return moves + 1;
  }
  return null;
}

// A generator of k, the same at every run of the tests.
export function randomMoves(seed, last, count) {
  let state = seed;
  const moves = [];
  for (let i = 0; i < count; ++i) {
    state = (state * 1103515245 + 12345) % 2147483648;
    moves.push(state % (last + 1));
  }
  return moves;
}
