// @ts-check
// Zoom and pan of the picture, 1 to 8 times, each pixel a sharp square:
// every layer in .picture-frame (the picture, the grid, the marks, the
// turtle) takes the frame's one transform, so all of them follow, and the
// frame clips them to its box. The factor is input#zoom's (its value, 1 to
// 8); the wheel zooms at the pointer, and so does a pinch; the buttons and
// the keys zoom about the middle; a pan keeps the picture covering the
// frame.

export const MAX_ZOOM = 8;

export class ZoomView extends EventTarget {
  /**
   * @param {HTMLElement} frame .picture-frame
   * @param {HTMLInputElement} input input#zoom
   */
  constructor(frame, input) {
    super();
    this.frame = frame;
    this.input = input;
    this.zoom = 1;
    this.offset = { x: 0, y: 0 };
    input.addEventListener('input', () => this.zoomAbout(this.middle(), Number(input.value)));
    frame.addEventListener('wheel', (event) => {
      event.preventDefault();
      const step = event.deltaY < 0 ? 1 : -1;
      this.zoomAbout(this.local(event), this.zoom + step);
    }, { passive: false });
  }

  /** @param {number} step */
  zoomBy(step) {
    this.zoomAbout(this.middle(), this.zoom + step);
  }

  reset() {
    this.zoomAbout(this.middle(), 1);
  }

  /**
   * Zooms to `zoom` keeping the frame point `at` over the same picture point.
   * @param {{ x: number, y: number }} at
   * @param {number} zoom
   */
  zoomAbout(at, zoom) {
    const next = Math.min(MAX_ZOOM, Math.max(1, zoom));
    const ratio = next / this.zoom;
    this.zoom = next;
    this.place({ x: at.x - (at.x - this.offset.x) * ratio, y: at.y - (at.y - this.offset.y) * ratio });
  }

  /**
   * Moves the picture by (dx, dy) screen pixels.
   * @param {number} dx
   * @param {number} dy
   */
  panBy(dx, dy) {
    this.place({ x: this.offset.x + dx, y: this.offset.y + dy });
  }

  /**
   * Pans so that the frame shows the picture point (px, py) of a picture
   * `size` pixels wide, if it does not already.
   * @param {number} px
   * @param {number} py
   * @param {number} size
   */
  keepInView(px, py, size) {
    const { width, height } = this.box();
    const unit = (width / size) * this.zoom;
    const x = this.offset.x + (px + 0.5) * unit;
    const y = this.offset.y + (py + 0.5) * unit;
    const margin = Math.min(width, height) / 8;
    const dx = x < margin ? margin - x : x > width - margin ? width - margin - x : 0;
    const dy = y < margin ? margin - y : y > height - margin ? height - margin - y : 0;
    if (dx || dy) this.panBy(dx, dy);
  }

  /** @param {{ x: number, y: number }} offset */
  place(offset) {
    const { width, height } = this.box();
    this.offset = {
      x: Math.min(0, Math.max(width - width * this.zoom, offset.x)),
      y: Math.min(0, Math.max(height - height * this.zoom, offset.y)),
    };
    const { x, y } = this.offset;
    this.frame.style.setProperty('--view', `translate(${x}px, ${y}px) scale(${this.zoom})`);
    this.frame.classList.toggle('zoomed', this.zoom > 1);
    this.input.value = String(this.zoom);
    this.input.setAttribute('aria-valuetext', `${this.zoom} times`);
    this.dispatchEvent(new Event('change'));
  }

  box() {
    return { width: this.frame.clientWidth, height: this.frame.clientHeight };
  }

  middle() {
    const { width, height } = this.box();
    return { x: width / 2, y: height / 2 };
  }

  /**
   * The frame point of a screen point.
   * @param {{ clientX: number, clientY: number }} at
   */
  local({ clientX, clientY }) {
    const box = this.frame.getBoundingClientRect();
    return { x: clientX - box.left, y: clientY - box.top };
  }
}
