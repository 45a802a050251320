// The editor's colours (reading_pieces.js) for the text in view only: a
// 10 MB file is never coloured whole. Reading is a walk from the start of
// the text, so the walk's state is kept every few thousand characters; the
// text in view is read from the last such checkpoint before it. An edit
// drops the checkpoints after it, and a change of the command count those
// the count would have changed.
//
// CodeMirror draws some way above and below the view, and a long line a
// few thousand characters either side of it; coloured whole, the lines of
// the million-move example took 100,000 elements, which slowed every
// layout. Only the lines and columns in view and a margin around them are
// coloured, anew when a scroll passes that margin's edge.

import { RangeSetBuilder, StateEffect } from '@codemirror/state';
import { Decoration, ViewPlugin } from '@codemirror/view';
import { countCommands, ReadingPieces } from './reading_pieces.js';

// Characters read between two checkpoints at most (fewer where no state
// can be kept, in the middle of a number's prefix).
const STRIDE = 8192;
// Lines and columns coloured either side of those in view.
const LINE_MARGIN = 10;
const COLUMN_MARGIN = 40;

const recolour = StateEffect.define();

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
    this.view = view;
    this.recount(view.state.doc);
    this.checkpoints = [{ at: 0, saved: null }];
    this.scrollTop = 0;
    this.scrollLeft = 0;
    // The scroller's size; at first, the window's, which it cannot pass.
    this.width = window.innerWidth;
    this.height = window.innerHeight;
    this.covered = this.areaInView(LINE_MARGIN, COLUMN_MARGIN);
    this.decorations = this.colour(view);
    this.scrolled = () => this.followScroll();
    view.scrollDOM.addEventListener('scroll', this.scrolled, { passive: true });
  }

  destroy() {
    this.view.scrollDOM.removeEventListener('scroll', this.scrolled);
  }

  // The area the window could show at the scroll position, and `lines` and
  // `columns` more on each side: heights from the text's top, and columns.
  areaInView(lines, columns) {
    const { view } = this;
    const lineHeight = view.defaultLineHeight || 18;
    const width = view.defaultCharacterWidth || 8;
    const column = Math.floor(this.scrollLeft / width);
    return {
      top: this.scrollTop - lines * lineHeight,
      bottom: this.scrollTop + this.height + lines * lineHeight,
      left: Math.max(0, column - columns),
      right: column + Math.ceil(this.width / width) + columns,
    };
  }

  // Learns the scroller's size after a change of the editor's geometry; a
  // new size is coloured for at once.
  measureSize() {
    const { scrollDOM } = this.view;
    this.view.requestMeasure({
      key: this,
      read: () => ({ width: scrollDOM.clientWidth, height: scrollDOM.clientHeight }),
      write: ({ width, height }) => {
        if (width === this.width && height === this.height) return;
        Object.assign(this, { width, height });
        setTimeout(() => this.view.dispatch({ effects: recolour.of(null) }));
      },
    });
  }

  followScroll() {
    this.scrollTop = this.view.scrollDOM.scrollTop;
    this.scrollLeft = this.view.scrollDOM.scrollLeft;
    const seen = this.areaInView(0, 0);
    const { covered } = this;
    const inside = seen.top >= covered.top && seen.bottom <= covered.bottom && seen.left >= covered.left
      && seen.right <= covered.right;
    if (!inside) this.view.dispatch({ effects: recolour.of(null) });
  }

  recount(doc) {
    this.commandCount = countCommands(doc);
    this.ctrlZ = [...doc.iter()].some(hasCtrlZ);
  }

  update(update) {
    if (update.docChanged) this.edited(update);
    if (update.geometryChanged) this.measureSize();
    const scrolled = update.transactions.some((transaction) => transaction.effects.some((effect) => effect.is(recolour)));
    if (update.docChanged || update.viewportChanged || scrolled) {
      this.covered = this.areaInView(LINE_MARGIN, COLUMN_MARGIN);
      this.decorations = this.colour(update.view);
    }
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
    const { doc } = view.state;
    for (const range of view.visibleRanges) {
      for (const { from, to } of this.shownParts(doc, range)) this.colourRange(doc, from, to, builder);
    }
    return builder.finish();
  }

  // The parts of from..to in the area to colour.
  shownParts(doc, range) {
    const { covered } = this;
    // The lines CodeMirror draws, with their heights, as it last measured them.
    const blocks = this.view.viewportLineBlocks.filter(({ top, bottom }) => bottom >= covered.top && top <= covered.bottom);
    if (blocks.length === 0) return [];
    const from = Math.max(range.from, blocks[0].from);
    const to = Math.min(range.to, blocks[blocks.length - 1].to);
    const parts = [];
    for (let at = from; at < to;) {
      const line = doc.lineAt(at);
      const partFrom = Math.max(at, line.from + covered.left);
      const partTo = Math.min(to, line.to, line.from + covered.right);
      if (partFrom < partTo) {
        const last = parts[parts.length - 1];
        if (last && last.to >= partFrom - 1) last.to = partTo;
        else parts.push({ from: partFrom, to: partTo });
      }
      at = line.to + 1;
    }
    return parts;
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
    // Neighbouring pieces of one kind make one mark.
    let mark = null;
    const add = () => mark && builder.add(Math.max(mark.from, from), Math.min(mark.to, to), markOf(mark.kind));
    const reading = new ReadingPieces(this.commandCount, (pieceFrom, pieceTo, kind) => {
      if (pieceTo <= from || pieceFrom >= to) return;
      if (mark && mark.to === pieceFrom && mark.kind === kind) {
        mark.to = pieceTo;
        return;
      }
      add();
      mark = { from: pieceFrom, to: pieceTo, kind };
    }, start.saved);
    for (let at = start.at; ;) {
      const end = Math.min(at + STRIDE, doc.length);
      for (const chunk of doc.iterRange(at, end)) {
        reading.read(chunk, at);
        at += chunk.length;
      }
      if (at === doc.length) reading.finish();
      else if (reading.settled) this.keep(at, reading);
      if (at === doc.length || (at >= to && reading.settled)) break;
    }
    add();
  }

  keep(at, reading) {
    const last = this.checkpoints[this.checkpoints.length - 1];
    if (at >= last.at + STRIDE) this.checkpoints.push({ at, saved: reading.save() });
  }
}

export const readingColours = ViewPlugin.fromClass(ReadingColours, { decorations: (plugin) => plugin.decorations });
