// @ts-check
// The turtle as it is drawn over the picture, in picture pixels: a shell,
// a head that points along the heading and four legs, filled with the
// pen's colour while the pen draws and hollow while it is clear. A dark
// outline over a light halo keeps it seen on any picture; its size does not
// follow the pen's width. Off the picture, an arrow at its edge points to
// where the turtle is.

const OUTLINE = '#1d1d1d';
const HALO = 'rgba(255, 255, 255, 0.85)';
const HOLLOW = 'rgba(255, 255, 255, 0.55)';
// The shell's half length and half width; the head sits beyond the first.
const SHELL_X = 9;
const SHELL_Y = 7;
// From the picture's border to the middle of the arrow that stands for a
// turtle off it.
const EDGE_INSET = 14;

// `colour` is 0x00BBGGRR.
/** @param {number} colour */
export function cssColour(colour) {
  const hex = (/** @type {number} */ shift) => ((colour >>> shift) & 0xff).toString(16).padStart(2, '0');
  return `#${hex(0)}${hex(8)}${hex(16)}`;
}

// The parts of a shape, each filled and outlined over those before it:
// the turtle's head and legs, then its shell over them.
/** @returns {Path2D[]} */
function turtleParts() {
  const limbs = new Path2D();
  limbs.arc(SHELL_X + 3.5, 0, 3.5, 0, 2 * Math.PI);
  for (const [x, side] of [[5, 1], [-5, 1], [5, -1], [-5, -1]]) {
    limbs.moveTo(x + 2.5, side * (SHELL_Y + 2));
    limbs.arc(x, side * (SHELL_Y + 2), 2.5, 0, 2 * Math.PI);
  }
  const shell = new Path2D();
  shell.ellipse(0, 0, SHELL_X, SHELL_Y, 0, 0, 2 * Math.PI);
  return [limbs, shell];
}

/** @returns {Path2D[]} */
function arrowParts() {
  const path = new Path2D();
  path.moveTo(9, 0);
  path.lineTo(-7, 7);
  path.lineTo(-3, 0);
  path.lineTo(-7, -7);
  path.closePath();
  return [path];
}

/** @type {Path2D[] | null} */
let turtle = null;
/** @type {Path2D[] | null} */
let arrow = null;

// Draws `parts` (about the origin, pointing along +x) at (x, y), turned by
// `radians` clockwise on the screen and grown by `scale`; a clear pen
// leaves them hollow, a pale inside hiding the outlines of the parts below.
/**
 * @param {CanvasRenderingContext2D} context
 * @param {Path2D[]} parts
 * @param {{ x: number, y: number, radians: number, scale: number, solid: boolean, colour: number }} where
 */
function drawAt(context, parts, { x, y, radians, scale, solid, colour }) {
  context.save();
  context.translate(x, y);
  context.rotate(radians);
  context.scale(scale, scale);
  context.lineJoin = 'round';
  for (const path of parts) {
    context.lineWidth = 4;
    context.strokeStyle = HALO;
    context.stroke(path);
    context.fillStyle = solid ? cssColour(colour) : HOLLOW;
    context.fill(path);
    context.lineWidth = 1.5;
    context.strokeStyle = OUTLINE;
    context.stroke(path);
  }
  context.restore();
}

// The turtle at picture point (x, y), which may be fractional, facing
// `heading` degrees clockwise from +x; off the picture (`size` pixels
// square), the arrow at its edge. `pen` is { solid, colour }; `scale`
// grows the shape, as on a picture shown smaller than its pixels.
/**
 * @param {CanvasRenderingContext2D} context
 * @param {import('./turtle_layer.js').Pose} pose
 * @param {{ solid: boolean, colour: number }} pen
 * @param {{ size: number, scale?: number }} picture
 */
export function drawTurtle(context, { x, y, heading }, pen, { size, scale = 1 }) {
  turtle ??= turtleParts();
  arrow ??= arrowParts();
  // The middle of the pixel the turtle stands on.
  const at = { x: x + 0.5, y: y + 0.5 };
  if (at.x >= 0 && at.x <= size && at.y >= 0 && at.y <= size) {
    drawAt(context, turtle, { ...at, radians: (heading * Math.PI) / 180, scale, ...pen });
    return;
  }
  // Where the line from the picture's middle to the turtle leaves the
  // picture, less the inset.
  const middle = size / 2;
  const dx = at.x - middle;
  const dy = at.y - middle;
  const reach = middle - EDGE_INSET * scale;
  const along = reach / Math.max(Math.abs(dx), Math.abs(dy));
  drawAt(context, arrow, {
    x: middle + dx * along, y: middle + dy * along, radians: Math.atan2(dy, dx), scale, ...pen,
  });
}
