// The picture on the canvas: the core's pixels copied in when they changed,
// at once or at the browser's next frame.

// A run's picture is painted at most this often: each paint converts and
// uploads 2 MB, which at every frame cost a long run a third of its speed,
// and twenty times a second still shows the picture grow.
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
    const picture = this.core.changedPicture();
    if (picture) this.context.putImageData(picture, 0, 0);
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
