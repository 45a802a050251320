// The layer over the picture (canvas#turtle, the picture's size, laid over
// canvas#picture and scaled with it): the turtle, and while a forward move
// is watched, the segment's exact pixels as far as the turtle has come.
// The picture itself never holds either: saving it, the work file and the
// pixels the tests compare know nothing of this layer.

import { drawTurtle } from './turtle_shape.js';

// Longer than the picture's diagonal: the half plane behind the turtle is
// clipped as a square this size.
const FAR = 2000;

export class TurtleLayer {
  constructor(canvas) {
    this.canvas = canvas;
    this.context = canvas.getContext('2d');
    this.visible = true;
    this.shown = null;
    // The turtle's size on the screen follows the picture's.
    new ResizeObserver(() => this.setVisible(this.visible)).observe(canvas);
  }

  setVisible(visible) {
    this.visible = visible;
    if (this.shown) this.show(this.shown);
  }

  // `turtle` is { x, y, heading } (picture point, which may be fractional
  // mid-move), `pen` { solid, colour }; `reveal`, during a forward move, is
  // { image, x, y, width, height, from, to }: the picture's pixels after
  // the move over that rectangle (at their place in `image`), shown behind
  // the turtle on its way from `from` to `to`. No turtle (null) leaves the layer empty.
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
