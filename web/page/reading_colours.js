// The editor's colours (reading_pieces.js) for the text in view only: a
// 10 MB file is never coloured whole. Reading is a walk from the start of
// the text, so the walk's state is kept every few thousand characters; the
// text in view is read from the last such checkpoint before it. An edit
// drops the checkpoints after it, and a change of the command count those
// the count would have changed.

import { RangeSetBuilder } from '@codemirror/state';
import { Decoration, ViewPlugin } from '@codemirror/view';
import { countCommands, ReadingPieces } from './reading_pieces.js';

// Characters read between two checkpoints at most (fewer where no state
// can be kept, in the middle of a number's prefix).
const STRIDE = 8192;

const marks = new Map();

// The mark of a piece's kind: class "zelva-KIND", and "zelva-glued".
function markOf(kind) {
  let mark = marks.get(kind);
  if (!mark) {
    mark = Decoration.mark({ class: kind.split(' ').map((word) => `zelva-${word}`).join(' ') });
    marks.set(kind, mark);
  }
  return mark;
}

const hasCtrlZ = (text) => text.indexOf('\x1a') >= 0;

// ")" in a stretch of text that holds no Ctrl-Z.
function closersIn(chunks) {
  let count = 0;
  for (const chunk of chunks) {
    for (let at = chunk.indexOf(')'); at >= 0; at = chunk.indexOf(')', at + 1)) ++count;
  }
  return count;
}

class ReadingColours {
  constructor(view) {
    this.recount(view.state.doc);
    this.checkpoints = [{ at: 0, saved: null }];
    this.decorations = this.colour(view);
  }

  recount(doc) {
    this.commandCount = countCommands(doc);
    this.ctrlZ = [...doc.iter()].some(hasCtrlZ);
  }

  update(update) {
    if (update.docChanged) this.edited(update);
    if (update.docChanged || update.viewportChanged) this.decorations = this.colour(update.view);
  }

  edited({ changes, startState, state }) {
    let first = Infinity;
    let inserted = 0;
    let removed = 0;
    let ctrlZ = this.ctrlZ;
    changes.iterChanges((fromA, toA, _fromB, _toB, text) => {
      first = Math.min(first, fromA);
      if (ctrlZ) return;
      const added = [...text.iter()];
      ctrlZ = added.some(hasCtrlZ);
      inserted += closersIn(added);
      removed += closersIn(startState.doc.iterRange(fromA, toA));
    });
    // The state before a character depends on the text before it alone.
    this.checkpoints = this.checkpoints.filter(({ at }) => at <= first);
    const count = this.commandCount;
    if (ctrlZ) this.recount(state.doc);
    else this.commandCount += inserted - removed;
    if (this.commandCount !== count) {
      this.checkpoints = this.checkpoints.filter(({ saved }) => !saved || ReadingPieces.holdsFor(saved, this.commandCount));
    }
  }

  colour(view) {
    const builder = new RangeSetBuilder();
    for (const { from, to } of view.visibleRanges) this.colourRange(view.state.doc, from, to, builder);
    return builder.finish();
  }

  // The last checkpoint at or before `position`.
  checkpointBefore(position) {
    let low = 0;
    let high = this.checkpoints.length - 1;
    while (low < high) {
      const middle = (low + high + 1) >> 1;
      if (this.checkpoints[middle].at <= position) low = middle;
      else high = middle - 1;
    }
    return this.checkpoints[low];
  }

  // Adds the marks of the pieces within from..to, reading from the last
  // checkpoint before it and keeping checkpoints on the way.
  colourRange(doc, from, to, builder) {
    const start = this.checkpointBefore(from);
    const reading = new ReadingPieces(this.commandCount, (pieceFrom, pieceTo, kind) => {
      if (pieceTo > from && pieceFrom < to) builder.add(Math.max(pieceFrom, from), Math.min(pieceTo, to), markOf(kind));
    }, start.saved);
    for (let at = start.at; ;) {
      const end = Math.min(at + STRIDE, doc.length);
      for (const chunk of doc.iterRange(at, end)) {
        reading.read(chunk, at);
        at += chunk.length;
      }
      if (at === doc.length) {
        reading.finish();
        return;
      }
      if (reading.settled) {
        this.keep(at, reading);
        if (at >= to) return;
      }
    }
  }

  keep(at, reading) {
    const last = this.checkpoints[this.checkpoints.length - 1];
    if (at >= last.at + STRIDE) this.checkpoints.push({ at, saved: reading.save() });
  }
}

export const readingColours = ViewPlugin.fromClass(ReadingColours, { decorations: (plugin) => plugin.decorations });
