// @ts-check
// The layer of marks over the picture (canvas#marks, laid over it and
// scaled with it): the keyboard's cursor, a square around its pixel, and a
// measure's line between its two points. Never on the picture itself.

/** @typedef {import('./picture_point.js').PicturePoint} PicturePoint */

const CURSOR = '#c01c28';
const MEASURE = '#1a5fb4';

export class MarksLayer {
  /** @param {HTMLCanvasElement} canvas */
  constructor(canvas) {
    this.canvas = canvas;
    this.context = /** @type {CanvasRenderingContext2D} */ (canvas.getContext('2d'));
    /** @type {PicturePoint | null} */
    this.cursor = null;
    /** @type {{ from: PicturePoint, to: PicturePoint | null } | null} */
    this.measure = null;
  }

  /** @param {PicturePoint | null} cursor */
  showCursor(cursor) {
    this.cursor = cursor;
    this.draw();
  }

  /** @param {{ from: PicturePoint, to: PicturePoint | null } | null} measure */
  showMeasure(measure) {
    this.measure = measure;
    this.draw();
  }

  draw() {
    const { context, canvas, cursor, measure } = this;
    context.clearRect(0, 0, canvas.width, canvas.height);
    context.lineWidth = 1;
    if (measure) {
      context.strokeStyle = MEASURE;
      context.fillStyle = MEASURE;
      const { from, to } = measure;
      context.fillRect(from.px - 1, from.py - 1, 3, 3);
      if (to) {
        context.beginPath();
        context.moveTo(from.px + 0.5, from.py + 0.5);
        context.lineTo(to.px + 0.5, to.py + 0.5);
        context.stroke();
        context.fillRect(to.px - 1, to.py - 1, 3, 3);
      }
    }
    if (cursor) {
      context.strokeStyle = CURSOR;
      context.strokeRect(cursor.px - 2.5, cursor.py - 2.5, 6, 6);
    }
  }
}
