// @ts-check
// The command a run has just run, highlighted in the editor where its bytes
// now stand in the text (run_text.js), and scrolled to unless the editor
// has the focus: at once when it lies near what the editor shows, as while
// stepping or playing; once the jumps have settled when it lies far off (a
// timeline dragged through a long text), since the editor takes a while to
// lay out and colour a far part of a long text.

import { EditorView } from '@codemirror/view';
import { highlightedRange, highlightRange } from './highlighted_span.js';
import { RunText } from './run_text.js';

const SETTLE_MS = 150;

/** @typedef {import('./highlighted_span.js').Span} Span */

/**
 * @param {Span | null} a
 * @param {Span | null} b
 */
const sameRange = (a, b) => (a && b ? a.from === b.from && a.to === b.to : a === b);

export class RunHighlight {
  /** @param {EditorView} view */
  constructor(view) {
    this.view = view;
    this.text = new RunText();
    /** @type {Span | null} */
    this.range = null;
    /** @type {ReturnType<typeof setTimeout> | undefined} */
    this.scrollTimer = undefined;
  }

  // A run starts over the text as it stands.
  started() {
    this.text.start(this.view.state);
  }

  // Follows an update of the editor.
  /** @param {import('@codemirror/view').ViewUpdate} update */
  follow(update) {
    this.text.follow(update);
  }

  // Highlights the run's bytes from..to (half open) and returns their range
  // in the text now; null bytes, or bytes edited away, leave none.
  /**
   * @param {number | null} fromByte
   * @param {number | null} toByte
   * @returns {Span | null}
   */
  show(fromByte, toByte) {
    const range = fromByte === null || toByte === null ? null : this.text.span(fromByte, toByte);
    if (sameRange(range, this.range)) return range;
    this.range = range;
    clearTimeout(this.scrollTimer);
    const scroll = range !== null && !this.view.hasFocus;
    const near = range !== null && scroll && this.near(range.from);
    highlightRange(this.view, range, { scroll: near && 'nearest' });
    if (scroll && !near) this.scrollTimer = setTimeout(() => this.scrollToHighlight(), SETTLE_MS);
    return range;
  }

  // Within a viewport's length of the editor's viewport.
  /** @param {number} position */
  near(position) {
    const { from, to } = this.view.viewport;
    return position >= from - (to - from) && position <= to + (to - from);
  }

  scrollToHighlight() {
    const range = highlightedRange(this.view.state);
    if (!range || this.view.hasFocus) return;
    this.view.dispatch({ effects: EditorView.scrollIntoView(range.from, { y: 'center' }) });
  }
}
