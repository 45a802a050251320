// @ts-check
// A span of the command file shown highlighted in the editor, set from
// outside it: the command a run has just carried out, for instance. The
// span follows edits around it and goes when it is set to null or edited
// away.
//   view.dispatch({ effects: setHighlightedSpan.of({ from, to }) })   editor positions
//   highlightBytes(view, fromByte, toByte)                              command file bytes

import { StateEffect, StateField } from '@codemirror/state';
import { Decoration, EditorView } from '@codemirror/view';
import { rangeOfBytes } from './byte_positions.js';

/** @typedef {{ from: number, to: number }} Span positions in the editor */
/** @typedef {'nearest' | 'start' | 'end' | 'center'} ScrollStrategy CodeMirror's, which it does not export */

const spanMark = Decoration.mark({ class: 'zelva-highlighted' });

/** @type {import('@codemirror/state').StateEffectType<Span | null>} */
export const setHighlightedSpan = StateEffect.define({
  map: (span, changes) => span && { from: changes.mapPos(span.from, 1), to: changes.mapPos(span.to, -1) },
});

export const highlightedSpan = StateField.define({
  create: () => Decoration.none,
  update(marks, transaction) {
    let updated = marks.map(transaction.changes);
    for (const effect of transaction.effects) {
      if (!effect.is(setHighlightedSpan)) continue;
      const span = effect.value;
      updated = span && span.to > span.from ? Decoration.set([spanMark.range(span.from, span.to)]) : Decoration.none;
    }
    return updated;
  },
  provide: (field) => EditorView.decorations.from(field),
});

// The span from..to (half open) of the command file's bytes, highlighted
// and scrolled into view; null bytes take the highlight away.
/**
 * @param {EditorView} view
 * @param {number | null} fromByte
 * @param {number} toByte
 */
export function highlightBytes(view, fromByte, toByte) {
  if (fromByte === null) {
    highlightRange(view, null);
    return;
  }
  highlightRange(view, rangeOfBytes(view.state.doc, fromByte, toByte));
}

// The span `range` ({ from, to } editor positions) highlighted, and
// scrolled to (`scroll`: 'center', 'nearest' which scrolls only when it is
// out of view, or false); null takes it away.
/**
 * @param {EditorView} view
 * @param {Span | null} range
 * @param {{ scroll?: ScrollStrategy | false }} [how]
 */
export function highlightRange(view, range, { scroll = 'center' } = {}) {
  /** @type {import('@codemirror/state').StateEffect<unknown>[]} */
  const effects = [setHighlightedSpan.of(range)];
  if (range && scroll) effects.push(EditorView.scrollIntoView(range.from, { y: scroll, yMargin: 36 }));
  view.dispatch({ effects });
}

// The highlighted span, as editor positions, or null.
/**
 * @param {import('@codemirror/state').EditorState} state
 * @returns {Span | null}
 */
export function highlightedRange(state) {
  const marks = state.field(highlightedSpan);
  const cursor = marks.iter();
  return cursor.value ? { from: cursor.from, to: cursor.to } : null;
}
