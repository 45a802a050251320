// @ts-check
// What the pointer and the keyboard do on the picture (canvas#picture, the
// layers over it letting the pointer through):
//   pointer over it      the readout shows the point and its colour
//   click                finds the move that drew the pixel, shows the run there
//   drag                 measures from where it started to where it ends
//   Shift+drag, middle   pans a zoomed picture; two fingers pan and pinch
// Reached by Tab (not by a click, which leaves the arrow keys to stepping
// the run), the picture has a cursor of its own:
//   arrows (Shift: 10)   move it, the view following
//   Enter                finds the move that drew its pixel
//   M                    the first point of a measure, then the second
//   Escape               puts the cursor away: the arrows step the run again
// and, whenever it has the focus, + and - zoom and 0 zooms back out.

import { PICTURE_SIZE, colourAt, pointAt, pointUnder } from './picture_point.js';

/** @typedef {import('./picture_point.js').PicturePoint} PicturePoint */
/** @typedef {import('./pointer_readout.js').PointerReadout} PointerReadout */
/** @typedef {import('./marks_layer.js').MarksLayer} MarksLayer */
/** @typedef {import('./measure_tool.js').MeasureTool} MeasureTool */
/** @typedef {import('./zoom_view.js').ZoomView} ZoomView */

const ARROWS = /** @type {Record<string, [number, number]>} */ ({
  ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1],
});

/** @param {PicturePoint} a @param {PicturePoint} b */
const samePixel = (a, b) => a.px === b.px && a.py === b.py;

export class PictureTools {
  /**
   * @param {{
   *   canvas: HTMLCanvasElement, frame: HTMLElement, readout: PointerReadout, marks: MarksLayer,
   *   measure: MeasureTool, zoom: ZoomView, find: (point: PicturePoint) => void,
   * }} parts `find` looks up the move that drew the point's pixel and shows it
   */
  constructor(parts) {
    this.parts = parts;
    this.context = /** @type {CanvasRenderingContext2D} */ (parts.canvas.getContext('2d'));
    // Zoomed, a pixel is a square: nothing the canvas draws is smoothed.
    this.context.imageSmoothingEnabled = false;
    /** @type {PicturePoint | null} where a press on the picture started */
    this.pressed = null;
    /** @type {Map<number, { clientX: number, clientY: number }>} */
    this.pointers = new Map();
    /** @type {{ distance: number, zoom: number, middle: { x: number, y: number } } | null} */
    this.pinch = null;
    this.panning = false;
    this.cursorOn = false;
    this.cursor = pointAt(PICTURE_SIZE / 2, PICTURE_SIZE / 2);
    /** @type {PicturePoint | null} a measure's first point from the keyboard */
    this.measureFrom = null;
    this.listen();
  }

  listen() {
    const { canvas, frame } = this.parts;
    frame.addEventListener('pointerdown', (event) => this.down(event));
    frame.addEventListener('pointermove', (event) => this.moved(event));
    frame.addEventListener('pointerup', (event) => this.up(event));
    frame.addEventListener('pointercancel', (event) => this.cancel(event));
    canvas.addEventListener('focus', () => {
      if (canvas.matches(':focus-visible')) this.showCursor(true);
    });
    canvas.addEventListener('blur', () => this.showCursor(false));
    canvas.addEventListener('keydown', (event) => this.key(event));
  }

  /** @param {PicturePoint} point */
  showPoint(point) {
    this.parts.readout.show(point, colourAt(this.context, point));
  }

  // ---- the pointer

  /** @param {PointerEvent} event */
  down(event) {
    this.pointers.set(event.pointerId, event);
    this.parts.frame.setPointerCapture(event.pointerId);
    if (this.pointers.size === 2) {
      this.pressed = null;
      this.parts.marks.showMeasure(null);
      this.pinch = { distance: this.pointerSpread(), zoom: this.parts.zoom.zoom, middle: this.pointerMiddle() };
      return;
    }
    this.panning = event.button === 1 || event.shiftKey;
    if (this.panning || event.button !== 0) return;
    this.pressed = pointUnder(this.parts.canvas, event);
  }

  /** @param {PointerEvent} event */
  moved(event) {
    const before = this.pointers.get(event.pointerId);
    if (before) this.pointers.set(event.pointerId, event);
    if (this.pinch) {
      this.pinched();
      return;
    }
    if (this.panning && before) {
      this.parts.zoom.panBy(event.clientX - before.clientX, event.clientY - before.clientY);
      return;
    }
    const point = pointUnder(this.parts.canvas, event);
    if (!point) return;
    this.showPoint(point);
    if (this.pressed && !samePixel(this.pressed, point)) this.parts.marks.showMeasure({ from: this.pressed, to: point });
  }

  /** @param {PointerEvent} event */
  up(event) {
    this.pointers.delete(event.pointerId);
    if (this.pinch) {
      if (this.pointers.size < 2) this.pinch = null;
      return;
    }
    this.panning = false;
    const from = this.pressed;
    this.pressed = null;
    if (!from) return;
    const to = pointUnder(this.parts.canvas, event) ?? from;
    if (samePixel(from, to)) {
      this.parts.marks.showMeasure(null);
      this.parts.find(from);
    } else {
      this.measure(from, to);
    }
  }

  /** @param {PointerEvent} event */
  cancel(event) {
    this.pointers.delete(event.pointerId);
    this.pinch = null;
    this.panning = false;
    this.pressed = null;
  }

  pointerSpread() {
    const [a, b] = [...this.pointers.values()];
    return Math.hypot(a.clientX - b.clientX, a.clientY - b.clientY) || 1;
  }

  pointerMiddle() {
    const [a, b] = [...this.pointers.values()];
    return { x: (a.clientX + b.clientX) / 2, y: (a.clientY + b.clientY) / 2 };
  }

  pinched() {
    const { zoom } = this.parts;
    const pinch = /** @type {NonNullable<PictureTools['pinch']>} */ (this.pinch);
    const middle = this.pointerMiddle();
    zoom.panBy(middle.x - pinch.middle.x, middle.y - pinch.middle.y);
    pinch.middle = middle;
    const wanted = Math.round((pinch.zoom * this.pointerSpread()) / pinch.distance);
    if (wanted !== zoom.zoom) zoom.zoomAbout(zoom.local({ clientX: middle.x, clientY: middle.y }), wanted);
  }

  /**
   * @param {PicturePoint} from
   * @param {PicturePoint} to
   */
  measure(from, to) {
    this.parts.marks.showMeasure({ from, to });
    this.parts.measure.measure(from, to);
  }

  // ---- the keyboard

  /** @param {boolean} on */
  showCursor(on) {
    this.cursorOn = on;
    this.measureFrom = null;
    this.parts.marks.showCursor(on ? this.cursor : null);
    if (on) this.showPoint(this.cursor);
  }

  /** @param {KeyboardEvent} event */
  key(event) {
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    const { zoom } = this.parts;
    const zoomStep = { '+': 1, '=': 1, '-': -1 }[event.key];
    if (zoomStep || event.key === '0') {
      event.preventDefault();
      if (zoomStep) zoom.zoomBy(zoomStep);
      else zoom.reset();
      return;
    }
    if (!this.cursorOn) {
      // Back from Escape: Enter brings the cursor out again.
      if (event.key === 'Enter') {
        event.preventDefault();
        this.showCursor(true);
      }
      return;
    }
    const arrow = ARROWS[event.key];
    if (arrow) {
      event.preventDefault();
      const by = event.shiftKey ? 10 : 1;
      this.moveCursor(arrow[0] * by, arrow[1] * by);
    } else if (event.key === 'Enter') {
      event.preventDefault();
      this.parts.find(this.cursor);
    } else if (event.key === 'm' || event.key === 'M') {
      event.preventDefault();
      this.measurePress();
    } else if (event.key === 'Escape') {
      event.preventDefault();
      this.showCursor(false);
    }
  }

  /**
   * @param {number} dx
   * @param {number} dy
   */
  moveCursor(dx, dy) {
    const clamp = (/** @type {number} */ value) => Math.min(PICTURE_SIZE - 1, Math.max(0, value));
    this.cursor = pointAt(clamp(this.cursor.px + dx), clamp(this.cursor.py + dy));
    this.parts.marks.showCursor(this.cursor);
    this.parts.zoom.keepInView(this.cursor.px, this.cursor.py, PICTURE_SIZE);
    this.showPoint(this.cursor);
    if (this.measureFrom) this.parts.marks.showMeasure({ from: this.measureFrom, to: this.cursor });
  }

  measurePress() {
    const from = this.measureFrom;
    if (!from) {
      this.measureFrom = this.cursor;
      this.parts.marks.showMeasure({ from: this.cursor, to: null });
      this.parts.measure.started(this.cursor);
      return;
    }
    this.measureFrom = null;
    if (samePixel(from, this.cursor)) return;
    this.measure(from, this.cursor);
  }
}
