// @ts-check
// The readout #pointer beside the picture: the point under the pointer or
// the keyboard's cursor, in turtle and picture coordinates, with its
// pixel's colour; after a click (or Enter on the cursor), the move that
// drew that pixel, or that none did. For scripts and tests it keeps them
// in its data: data-x, data-y (turtle), data-px, data-py (picture),
// data-colour (#rrggbb) and, once a pixel was looked up, data-move (the
// move, empty when no move drew it).

/** @typedef {import('./picture_point.js').PicturePoint} PicturePoint */

export class PointerReadout {
  /** @param {HTMLElement} element */
  constructor(element) {
    this.element = element;
    this.point = element.querySelector('[data-part="point"]') ?? element;
    this.found = element.querySelector('[data-part="found"]') ?? element;
  }

  /**
   * @param {PicturePoint} point
   * @param {string} colour
   */
  show({ x, y, px, py }, colour) {
    Object.assign(this.element.dataset, { x, y, px, py, colour });
    this.point.textContent = `x ${x}, y ${y} (picture ${px}, ${py}), colour ${colour}`;
  }

  /**
   * The move found for the pixel at `point`: 0 for none.
   * @param {PicturePoint} point
   * @param {number} move
   */
  showFound({ px, py }, move) {
    this.element.dataset.move = move > 0 ? String(move) : '';
    this.found.textContent = move > 0
      ? `Pixel (${px}, ${py}) was last drawn by move ${move}: its command is highlighted.`
      : `No move drew pixel (${px}, ${py}) since the last Clear.`;
  }
}
