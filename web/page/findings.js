// The check beside the editor: what zelva-render --check reports for the
// command file, as lint marks in the editor and, on request, a list of them
// (the button #findings-list, or Ctrl+Shift+M in the editor; F8 and
// Shift+F8 go from one to the next). Checks run in a worker, the latest
// text first: while one runs, only the newest request waits. A drawing run
// played at once comes first: while it plays, no check starts, and a long
// one under way is given up and made again after it, so that on a machine
// of two cores the run has one to itself beside the browser's own work.

import { whenIdle } from './when_idle.js';

// More are counted but not marked: a file full of mistakes can make millions.
const MAX_SHOWN = 1000;
// A check of a command file this long is given up for a run.
const LONG_CHECK_BYTES = 256 * 1024;

export class Findings {
  // `editor` shows them; `state` says how the check stands.
  constructor({ editor, state }) {
    this.editor = editor;
    this.state = state;
    this.worker = this.startWorker();
    this.lastId = 0;
    this.busy = null;  // the request being checked
    this.waiting = null;
    this.held = false;
  }

  startWorker() {
    const worker = new Worker(new URL('./check_worker.js', import.meta.url), { type: 'module' });
    worker.onmessage = ({ data }) => this.answered(data);
    return worker;
  }

  // A run plays at once: checks wait until release().
  hold() {
    this.held = true;
    if (!this.busy || this.busy.bytes.length < LONG_CHECK_BYTES) return;
    // A new worker is made when a check is next sent, after the run.
    this.worker.terminate();
    this.worker = null;
    // Checked again after the run, unless a newer text waits.
    this.waiting ??= this.busy;
    this.busy = null;
  }

  // The check waiting is sent once the page is idle: the run's picture is
  // shown first, with no copy of a 10 MB text before it.
  release() {
    this.held = false;
    whenIdle(() => this.sendWaiting());
  }

  // The text is changing: the findings shown are about to be replaced, and
  // those of a check still under way are out of date.
  pending() {
    ++this.lastId;
    this.state.textContent = '(checking…)';
  }

  // Checks `bytes` with this move limit once the check before it is done.
  request(bytes, moveLimit) {
    this.pending();
    this.waiting = { id: this.lastId, bytes, moveLimit, maxShown: MAX_SHOWN };
    this.sendWaiting();
  }

  // Nothing to check (a text the page refuses): no findings stand.
  forget() {
    this.waiting = null;
    ++this.lastId;
    this.show([], 0, '');
  }

  sendWaiting() {
    if (this.busy || this.held || !this.waiting) return;
    this.busy = this.waiting;
    this.worker ??= this.startWorker();
    // The worker gets a copy it owns, which moves rather than being
    // serialized; the request keeps its bytes, to be sent again after a run.
    const bytes = this.waiting.bytes.slice();
    this.worker.postMessage({ ...this.waiting, bytes }, [bytes.buffer]);
    this.waiting = null;
  }

  answered({ id, findings, total, error }) {
    this.busy = null;
    if (id === this.lastId) {
      if (error) this.show([], 0, `not checked: ${error}`);
      else this.show(findings, total, summary(findings.length, total));
    }
    this.sendWaiting();
  }

  show(findings, total, text) {
    this.editor.showFindings(findings);
    this.state.textContent = text ? `(${text})` : '';
    this.state.dataset.total = total;
  }
}

function summary(shown, total) {
  if (total === 0) return 'no mistakes found';
  if (total === shown) return `${total} to look at`;
  return `${total} to look at; the first ${shown} are marked, … and ${total - shown} more`;
}
