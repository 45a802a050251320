// @ts-check
// A point of the picture from where the pointer is on the screen, however
// the picture is scaled and zoomed: canvas#picture's box on the screen is
// the picture's 700 x 700 pixels, wherever the view has put it. And a
// pixel's turtle coordinates, which count from the picture centre.

export const PICTURE_SIZE = 700;
const HOME = 350;

/**
 * A pixel of the picture: picture coordinates px, py (0 to 699) and the
 * turtle coordinates x, y of the same point.
 * @typedef {{ px: number, py: number, x: number, y: number }} PicturePoint
 */

/**
 * @param {number} px
 * @param {number} py
 * @returns {PicturePoint}
 */
export function pointAt(px, py) {
  return { px, py, x: px - HOME, y: py - HOME };
}

/**
 * The pixel under the screen point (clientX, clientY), or null off the
 * picture.
 * @param {HTMLCanvasElement} canvas
 * @param {{ clientX: number, clientY: number }} at
 * @returns {PicturePoint | null}
 */
export function pointUnder(canvas, { clientX, clientY }) {
  const box = canvas.getBoundingClientRect();
  if (box.width === 0 || box.height === 0) return null;
  // Multiplied before the division, so that a point on a pixel's edge at
  // the picture's own size (380 / 700 * 700 is 379.99999999999994) falls
  // in that pixel.
  const px = Math.floor(((clientX - box.left) * PICTURE_SIZE) / box.width);
  const py = Math.floor(((clientY - box.top) * PICTURE_SIZE) / box.height);
  if (px < 0 || py < 0 || px >= PICTURE_SIZE || py >= PICTURE_SIZE) return null;
  return pointAt(px, py);
}

/**
 * The pixel's colour on the canvas, as #rrggbb.
 * @param {CanvasRenderingContext2D} context
 * @param {PicturePoint} point
 */
export function colourAt(context, { px, py }) {
  const [red, green, blue] = context.getImageData(px, py, 1, 1).data;
  return `#${[red, green, blue].map((part) => part.toString(16).padStart(2, '0')).join('')}`;
}
