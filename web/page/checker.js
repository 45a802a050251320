// @ts-check
// The check's worker (check_worker.js), which checks command files off the
// page's thread with a core of its own: one check at a time, and of the
// requests that come meanwhile only the newest waits, the others never
// answered. Held (while a run plays at once), no check starts, and a long
// one under way is given up and made again once released, so that on a
// machine of two cores the run has one to itself beside the browser's own
// work.

import { whenIdle } from './when_idle.js';

/** @typedef {import('./core.js').Finding} Finding */
/** @typedef {{ findings: Finding[], total: number } | { error: string }} Answer */
/**
 * @typedef {{
 *   id: number, bytes: Uint8Array, moveLimit: number, maxShown: number,
 *   answered: (answer: Answer) => void,
 * }} Request
 */

// A check of a command file this long is given up for a run.
const LONG_CHECK_BYTES = 256 * 1024;

export class Checker {
  constructor() {
    /** @type {Worker | null} */
    this.worker = null;
    this.lastId = 0;
    /** @type {Request | null} the request being checked */
    this.busy = null;
    /** @type {Request | null} */
    this.waiting = null;
    this.held = false;
  }

  /**
   * The findings of zelva-render --check for `bytes`, at most `maxShown` of
   * them, and the count of all; never answered when a newer request comes
   * before the answer.
   * @param {Uint8Array} bytes
   * @param {number} moveLimit
   * @param {number} maxShown
   * @returns {Promise<Answer>}
   */
  check(bytes, moveLimit, maxShown) {
    return new Promise((answered) => {
      this.waiting = { id: ++this.lastId, bytes, moveLimit, maxShown, answered };
      this.sendWaiting();
    });
  }

  // A run plays at once: checks wait until release().
  hold() {
    this.held = true;
    if (!this.busy || this.busy.bytes.length < LONG_CHECK_BYTES) return;
    // A new worker is made when a check is next sent, after the run.
    this.worker?.terminate();
    this.worker = null;
    // Checked again after the run, unless a newer text waits.
    this.waiting ??= this.busy;
    this.busy = null;
  }

  // The check waiting is sent once the page is idle: the run's picture is
  // shown first, with no copy of a 10 MB text before it.
  release() {
    if (!this.held) return;
    this.held = false;
    whenIdle(() => this.sendWaiting());
  }

  sendWaiting() {
    if (this.busy || this.held || !this.waiting) return;
    this.busy = this.waiting;
    this.waiting = null;
    this.worker ??= this.startWorker();
    const { id, bytes, moveLimit, maxShown } = this.busy;
    // The worker gets a copy it owns, which moves rather than being
    // serialized; the request keeps its bytes, to be sent again after a run.
    const copy = bytes.slice();
    this.worker.postMessage({ id, bytes: copy, moveLimit, maxShown }, [copy.buffer]);
  }

  /** @returns {Worker} */
  startWorker() {
    const worker = new Worker(new URL('./check_worker.js', import.meta.url), { type: 'module' });
    worker.onmessage = ({ data }) => this.answered(data);
    return worker;
  }

  /** @param {{ id: number } & Answer} answer */
  answered({ id, ...answer }) {
    const request = this.busy;
    this.busy = null;
    if (request && id === this.lastId) request.answered(answer);
    this.sendWaiting();
  }
}
