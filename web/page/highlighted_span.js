// A span of the command file shown highlighted in the editor, set from
// outside it: the command a run has just carried out, for instance. The
// span follows edits around it and goes when it is set to null or edited
// away.
//   view.dispatch({ effects: setHighlightedSpan.of({ from, to }) })   editor positions
//   highlightBytes(view, fromByte, toByte)                              command file bytes

import { StateEffect, StateField } from '@codemirror/state';
import { Decoration, EditorView } from '@codemirror/view';
import { positionAtByte } from './byte_positions.js';

const spanMark = Decoration.mark({ class: 'zelva-highlighted' });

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
export function highlightBytes(view, fromByte, toByte) {
  if (fromByte === null) {
    view.dispatch({ effects: setHighlightedSpan.of(null) });
    return;
  }
  const { doc } = view.state;
  const from = positionAtByte(doc, fromByte);
  const to = Math.max(from, positionAtByte(doc, toByte));
  view.dispatch({ effects: [setHighlightedSpan.of({ from, to }), EditorView.scrollIntoView(from, { y: 'center' })] });
}

// The highlighted span, as editor positions, or null.
export function highlightedRange(state) {
  const marks = state.field(highlightedSpan);
  const cursor = marks.iter();
  return cursor.value ? { from: cursor.from, to: cursor.to } : null;
}
