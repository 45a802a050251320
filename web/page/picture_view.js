// @ts-check
// The picture on the canvas: the session's pixels copied in where they
// changed, at once or at the browser's next frame. A change can also be
// held back, as while a forward move is watched: the canvas keeps the
// picture before the move until the move is over, and the layer over it
// shows the held pixels behind the turtle meanwhile. A paint at a frame is
// told as the event 'painted'.

/** @typedef {import('./core.js').CoreSession} CoreSession */

// A run's picture is painted at most this often: twenty times a second
// shows the picture grow, and a long run loses little to the paints (each
// uploads the rectangle that changed, up to 2 MB).
const RUN_PAINT_INTERVAL_MS = 50;

export class PictureView extends EventTarget {
  /**
   * @param {HTMLCanvasElement} canvas
   * @param {CoreSession} session
   */
  constructor(canvas, session) {
    super();
    this.context = /** @type {CanvasRenderingContext2D} */ (canvas.getContext('2d'));
    this.session = session;
    this.requested = false;
    this.lastPaint = 0;
    /** @type {{ image: ImageData, x: number, y: number } | null} */
    this.held = null;
    // The held pixels, for the layer over the picture to draw from.
    this.heldCanvas = document.createElement('canvas');
    this.heldCanvas.width = canvas.width;
    this.heldCanvas.height = canvas.height;
  }

  paintNow() {
    this.lastPaint = performance.now();
    this.releaseHeld();
    const changed = this.session.changedArea();
    if (changed) this.context.putImageData(changed.image, changed.x, changed.y);
  }

  /**
   * Takes what changed and keeps it off the canvas until releaseHeld() or
   * the next paint; null when nothing changed.
   * @returns {import('./turtle_layer.js').Reveal | null} the held pixels of
   *   that rectangle, at their place in `image`, for the layer
   */
  holdChange() {
    this.releaseHeld();
    const changed = this.session.changedArea();
    if (!changed) return null;
    // The session's bytes are good only until its next call: copied here.
    const image = new ImageData(new Uint8ClampedArray(changed.image.data), changed.image.width, changed.image.height);
    this.held = { image, x: changed.x, y: changed.y };
    /** @type {CanvasRenderingContext2D} */ (this.heldCanvas.getContext('2d')).putImageData(image, changed.x, changed.y);
    return { image: this.heldCanvas, x: changed.x, y: changed.y, width: image.width, height: image.height };
  }

  releaseHeld() {
    if (!this.held) return;
    const { image, x, y } = this.held;
    this.held = null;
    this.context.putImageData(image, x, y);
  }

  // Paints at a frame, once the interval since the last paint has passed.
  requestPaint() {
    if (this.requested) return;
    this.requested = true;
    const atFrame = () =>
      requestAnimationFrame(() => {
        this.requested = false;
        this.paintNow();
        this.dispatchEvent(new Event('painted'));
      });
    const wait = this.lastPaint + RUN_PAINT_INTERVAL_MS - performance.now();
    if (wait > 0) setTimeout(atFrame, wait);
    else atFrame();
  }
}
