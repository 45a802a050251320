// The picture on the canvas: the core's pixels copied in where they changed,
// at once or at the browser's next frame.

// A run's picture is painted at most this often: twenty times a second
// shows the picture grow, and a long run loses little to the paints (each
// uploads the rectangle that changed, up to 2 MB).
const RUN_PAINT_INTERVAL_MS = 50;

export class PictureView {
  constructor({ canvas, core }) {
    this.context = canvas.getContext('2d');
    this.core = core;
    this.requested = false;
    this.lastPaint = 0;
  }

  paintNow() {
    this.lastPaint = performance.now();
    const changed = this.core.changedArea();
    if (changed) this.context.putImageData(changed.image, changed.x, changed.y);
  }

  // Paints at a frame, once the interval since the last paint has passed.
  requestPaint() {
    if (this.requested) return;
    this.requested = true;
    const atFrame = () =>
      requestAnimationFrame(() => {
        this.requested = false;
        this.paintNow();
      });
    const wait = this.lastPaint + RUN_PAINT_INTERVAL_MS - performance.now();
    if (wait > 0) setTimeout(atFrame, wait);
    else atFrame();
  }
}
