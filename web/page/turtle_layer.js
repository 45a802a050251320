// @ts-check
// The layer over the picture (canvas#turtle, the picture's size, laid over
// canvas#picture and scaled with it): the turtle, and while a forward move
// is watched, the segment's exact pixels as far as the turtle has come.
// The picture itself never holds either: saving it, the work file and the
// pixels the tests compare know nothing of this layer.

import { drawTurtle } from './turtle_shape.js';

/**
 * The turtle at a picture point, which may be fractional mid-move, facing
 * `heading` degrees clockwise from +x.
 * @typedef {{ x: number, y: number, heading: number }} Pose
 */
/**
 * The pixels of a rectangle of the picture, at their place in `image`.
 * @typedef {{ image: HTMLCanvasElement, x: number, y: number, width: number, height: number }} Reveal
 */
/**
 * What the layer shows: the turtle (none: nothing) with its pen, and
 * during a forward move the picture's pixels after it, shown behind the
 * turtle on its way from `from` to `to`.
 * @typedef {{
 *   turtle: Pose | null,
 *   pen: { solid: boolean, colour: number },
 *   reveal?: (Reveal & { from: Pose, to: Pose }) | null,
 * }} LayerPicture
 */

// Longer than the picture's diagonal: the half plane behind the turtle is
// clipped as a square this size.
const FAR = 2000;

export class TurtleLayer {
  /** @param {HTMLCanvasElement} canvas */
  constructor(canvas) {
    this.canvas = canvas;
    this.context = /** @type {CanvasRenderingContext2D} */ (canvas.getContext('2d'));
    this.visible = true;
    /** @type {LayerPicture | null} */
    this.shown = null;
    // The turtle's size on the screen follows the picture's.
    new ResizeObserver(() => this.setVisible(this.visible)).observe(canvas);
  }

  /** @param {boolean} visible */
  setVisible(visible) {
    this.visible = visible;
    if (this.shown) this.show(this.shown);
  }

  /** @param {LayerPicture} picture */
  show({ turtle, pen, reveal = null }) {
    this.shown = { turtle, pen, reveal };
    const { context, canvas } = this;
    context.clearRect(0, 0, canvas.width, canvas.height);
    if (!turtle) return;
    if (reveal) this.revealBehind(reveal, turtle);
    // Shown smaller than its pixels (on a narrow screen), the picture has
    // the turtle grown to keep its size on the screen.
    const scale = Math.max(1, canvas.width / (canvas.clientWidth || canvas.width));
    if (this.visible) drawTurtle(context, turtle, pen, { size: canvas.width, scale });
  }

  /**
   * @param {Reveal & { from: Pose, to: Pose }} reveal
   * @param {Pose} at where the turtle is
   */
  revealBehind({ image, x, y, width, height, from, to }, at) {
    const { context } = this;
    const length = Math.hypot(to.x - from.x, to.y - from.y);
    context.save();
    if (length > 0) {
      const along = { x: (to.x - from.x) / length, y: (to.y - from.y) / length };
      const across = { x: -along.y * FAR, y: along.x * FAR };
      // Pixel middles, as the turtle stands on them.
      const cx = at.x + 0.5;
      const cy = at.y + 0.5;
      const behind = new Path2D();
      behind.moveTo(cx + across.x, cy + across.y);
      behind.lineTo(cx - across.x, cy - across.y);
      behind.lineTo(cx - across.x - along.x * FAR, cy - across.y - along.y * FAR);
      behind.lineTo(cx + across.x - along.x * FAR, cy + across.y - along.y * FAR);
      behind.closePath();
      context.clip(behind);
    }
    context.drawImage(image, x, y, width, height, x, y, width, height);
    context.restore();
  }
}
