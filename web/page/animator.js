// @ts-check
// The animations' worker (animation_worker.js), which makes them off the
// page's thread with a core of its own: one at a time, each told of its
// progress after every slice of frames, and given up at once when asked.
// The worker is started at the first animation and kept for the next.

/** @typedef {import('./core.js').AnimationChoice} AnimationChoice */
/** @typedef {{ done: number, total: number, reducingColours: boolean }} Progress */

/** An animation given up before it was finished. */
export class Cancelled extends Error {}

export class Animator {
  constructor() {
    /** @type {Worker | null} */
    this.worker = null;
    this.lastId = 0;
    /**
     * The animation under way: what to tell of it.
     * @type {{ id: number, progressed: (progress: Progress) => void,
     *   finished: (file: Uint8Array) => void, failed: (error: Error) => void } | null}
     */
    this.current = null;
  }

  /**
   * The file of zelva-render --move-limit `moveLimit` --animate with
   * `choice` for `bytes` as the command file. Rejects with Cancelled when
   * cancel() comes first, and with the core's error for a choice the run
   * cannot give.
   * @param {Uint8Array} bytes
   * @param {number} moveLimit
   * @param {AnimationChoice} choice
   * @param {(progress: Progress) => void} progressed
   * @returns {Promise<Uint8Array>}
   */
  make(bytes, moveLimit, choice, progressed) {
    this.cancel();
    this.worker ??= this.startWorker();
    const id = ++this.lastId;
    const copy = bytes.slice();
    return new Promise((finished, failed) => {
      this.current = { id, progressed, finished, failed };
      /** @type {Worker} */ (this.worker).postMessage({ id, bytes: copy, moveLimit, choice }, [copy.buffer]);
    });
  }

  get busy() {
    return this.current !== null;
  }

  // Gives up the animation under way: its promise rejects with Cancelled,
  // and nothing more comes of it.
  cancel() {
    const { current } = this;
    if (!current) return;
    this.current = null;
    this.worker?.postMessage({ id: current.id, cancel: true });
    current.failed(new Cancelled('cancelled'));
  }

  /** @returns {Worker} */
  startWorker() {
    const worker = new Worker(new URL('./animation_worker.js', import.meta.url), { type: 'module' });
    worker.onmessage = ({ data }) => this.answered(data);
    // A worker that could not start or broke (out of memory, say) fails
    // the animation under way; the next one starts a new worker.
    worker.onerror = (event) => {
      event.preventDefault();
      worker.terminate();
      if (this.worker === worker) this.worker = null;
      const { current } = this;
      this.current = null;
      current?.failed(new Error(`the animations' worker stopped${event.message ? `: ${event.message}` : ''}`));
    };
    return worker;
  }

  /**
   * @param {{ id: number, progress?: Progress, file?: Uint8Array, error?: string }} answer
   */
  answered({ id, progress, file, error }) {
    const { current } = this;
    if (!current || current.id !== id) return;
    if (progress) {
      current.progressed(progress);
      return;
    }
    this.current = null;
    if (file) current.finished(file);
    else current.failed(new Error(error));
  }
}
