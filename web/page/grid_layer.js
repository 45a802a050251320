// @ts-check
// The grid over the picture (canvas#grid-layer, laid over canvas#picture
// and scaled with it): a line every 50 pixels, the axes through the
// turtle's home darker, and along them labels in turtle coordinates. Its
// own layer, so no saved picture and none of the picture's pixels hold it.
// Shown or hidden by input#grid, which the browser remembers.

import { PICTURE_SIZE } from './picture_point.js';

const STEP = 50;
const HOME = 350;
const LABEL_EVERY = 100;
const REMEMBERED = 'zelva.grid';

export class GridLayer {
  /**
   * @param {HTMLCanvasElement} canvas
   * @param {HTMLInputElement} toggle input#grid
   */
  constructor(canvas, toggle) {
    this.canvas = canvas;
    this.toggle = toggle;
    draw(/** @type {CanvasRenderingContext2D} */ (canvas.getContext('2d')));
    toggle.checked = remembered() === 'shown';
    this.show();
    toggle.addEventListener('change', () => {
      remember(toggle.checked ? 'shown' : 'hidden');
      this.show();
    });
  }

  show() {
    this.canvas.hidden = !this.toggle.checked;
  }
}

/** @param {CanvasRenderingContext2D} context */
function draw(context) {
  context.lineWidth = 1;
  for (let at = 0; at <= PICTURE_SIZE; at += STEP) {
    const axis = at === HOME;
    context.strokeStyle = axis ? 'rgba(20, 60, 140, 0.75)' : 'rgba(20, 60, 140, 0.25)';
    // On the pixels' middles, so that each line covers one row of pixels.
    context.beginPath();
    context.moveTo(at + 0.5, 0);
    context.lineTo(at + 0.5, PICTURE_SIZE);
    context.moveTo(0, at + 0.5);
    context.lineTo(PICTURE_SIZE, at + 0.5);
    context.stroke();
  }
  context.font = '11px system-ui, sans-serif';
  context.fillStyle = 'rgb(20, 50, 120)';
  for (let at = 0; at <= PICTURE_SIZE; at += LABEL_EVERY) {
    const turtle = at - HOME;
    if (turtle === 0) continue;
    context.textAlign = 'center';
    context.fillText(String(turtle), at, HOME + 14);
    context.textAlign = 'left';
    context.fillText(String(turtle), HOME + 4, at + 4);
  }
  context.textAlign = 'left';
  context.fillText('0', HOME + 4, HOME + 14);
}

function remembered() {
  try {
    return localStorage.getItem(REMEMBERED);
  } catch {
    return null;
  }
}

/** @param {string} value */
function remember(value) {
  try {
    localStorage.setItem(REMEMBERED, value);
  } catch {
    // Not kept where storage is refused: the grid still shows.
  }
}
