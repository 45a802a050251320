// The check beside the editor: what zelva-render --check reports for the
// command file, as lint marks in the editor and, on request, a list of them
// (findings_list button, or Ctrl+Shift+M in the editor; F8 and Shift+F8 go
// from one to the next). Checks run in a worker, the latest text first:
// while one runs, only the newest request waits.

// More are counted but not marked: a file full of mistakes can make millions.
const MAX_SHOWN = 1000;

export class Findings {
  // `editor` shows them; `state` says how the check stands.
  constructor({ editor, state }) {
    this.editor = editor;
    this.state = state;
    this.worker = new Worker(new URL('./check_worker.js', import.meta.url), { type: 'module' });
    this.worker.onmessage = ({ data }) => this.answered(data);
    this.lastId = 0;
    this.busy = false;
    this.waiting = null;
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
    if (this.busy || !this.waiting) return;
    this.busy = true;
    this.worker.postMessage(this.waiting);
    this.waiting = null;
  }

  answered({ id, findings, total, error }) {
    this.busy = false;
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
