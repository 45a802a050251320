// The check beside the editor: what zelva-render --check reports for the
// command file, each finding as "line:column: text", a click on one putting
// the editor's cursor there. Checks run in a worker, the latest text first:
// while one runs, only the newest request waits.

import { indexOfPosition } from './command_text.js';

// More are counted but not listed: a file full of mistakes can make millions.
const MAX_SHOWN = 1000;

export class Diagnostics {
  constructor({ list, state, editor }) {
    this.list = list;
    this.state = state;
    this.editor = editor;
    this.worker = new Worker(new URL('./check_worker.js', import.meta.url), { type: 'module' });
    this.worker.onmessage = ({ data }) => this.answered(data);
    this.lastId = 0;
    this.busy = false;
    this.waiting = null;
    list.addEventListener('click', (event) => this.clicked(event));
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
      else this.show(findings, total, total === 0 ? 'no mistakes found' : `${total} to look at`);
    }
    this.sendWaiting();
  }

  show(findings, total, summary) {
    this.state.textContent = summary ? `(${summary})` : '';
    const items = findings.map(({ line, column, text }) => {
      const item = document.createElement('li');
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = line === 0 ? text : `${line}:${column}: ${text}`;
      button.dataset.line = line;
      button.dataset.column = column;
      item.append(button);
      return item;
    });
    if (total > findings.length) {
      const more = document.createElement('li');
      more.className = 'note';
      more.textContent = `… and ${total - findings.length} more`;
      items.push(more);
    }
    this.list.replaceChildren(...items);
  }

  clicked(event) {
    const button = event.target.closest('button[data-line]');
    if (!button || button.dataset.line === '0') return;
    const index = indexOfPosition(this.editor.value, Number(button.dataset.line), Number(button.dataset.column));
    this.editor.focus();
    this.editor.setSelectionRange(index, index);
    // The editor does not wrap, so a line's place is its number times the line height.
    const lineHeight = parseFloat(getComputedStyle(this.editor).lineHeight);
    const top = (Number(button.dataset.line) - 1) * lineHeight;
    this.editor.scrollTop = Math.max(0, top - this.editor.clientHeight / 2);
  }
}
