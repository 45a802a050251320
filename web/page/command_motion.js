// @ts-check
// One command as it is watched at a paced speed: the core has already run
// it, and for the command's time the turtle goes from where it stood to
// where the command left it (a forward move along its segment, a turn
// turning), the segment's pixels showing behind it; then it rests there
// until the next command.

import { MOTION_SHARE } from './speeds.js';

/** @typedef {import('./core.js').View} View */
/** @typedef {import('./turtle_layer.js').Pose} Pose */
/** @typedef {import('./turtle_layer.js').Reveal} Reveal */
/** @typedef {import('./turtle_layer.js').LayerPicture} LayerPicture */

// The picture point of a turtle point, as the picture's lines reach it.
export const pictureX = (/** @type {number} */ x) => (x + 350) | 0;
export const pictureY = (/** @type {number} */ y) => (y + 350) | 0;

/**
 * @param {View} view
 * @returns {Pose}
 */
export function turtleOf(view) {
  return { x: pictureX(view.x), y: pictureY(view.y), heading: view.heading };
}

// How far a turn is shown turning: as far as it turns, but for turns of
// more than a full circle, which show their part of a turn after one turn.
/** @param {number} degrees */
function shownTurn(degrees) {
  const size = Math.abs(degrees);
  if (size <= 360) return degrees;
  return Math.sign(degrees) * (360 + (size % 360));
}

export class CommandMotion {
  // `before` and `after` are the core's views around the command; `reveal`
  // the held pixels of a forward move (PictureView.holdChange), if any;
  // the command takes `ms` from `start`.
  /**
   * @param {{ before: View, after: View, reveal: Reveal | null, start: number, ms: number }} command
   */
  constructor({ before, after, reveal, start, ms }) {
    this.from = turtleOf(before);
    this.to = turtleOf(after);
    this.turn = shownTurn(after.heading - before.heading);
    this.pen = after.pen;
    this.reveal = reveal && { ...reveal, from: this.from, to: this.to };
    this.start = start;
    this.end = start + ms;
    this.motionMs = ms * MOTION_SHARE;
  }

  /**
   * @param {number} now
   * @returns {LayerPicture} the layer's picture at time `now`
   */
  at(now) {
    const done = this.motionMs > 0 ? Math.min(Math.max((now - this.start) / this.motionMs, 0), 1) : 1;
    const turtle = {
      x: this.from.x + (this.to.x - this.from.x) * done,
      y: this.from.y + (this.to.y - this.from.y) * done,
      heading: this.to.heading - this.turn * (1 - done),
    };
    return { turtle, pen: this.pen, reveal: this.reveal };
  }
}
