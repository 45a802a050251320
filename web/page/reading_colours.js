// The editor's colours (reading_pieces.js) for the text in view only: a
// 10 MB file is never coloured whole. The reading starts from the states
// reading_checkpoints.js keeps along the text.
//
// CodeMirror draws some way above and below the view, and a long line a
// few thousand characters either side of it; coloured whole, the lines of
// the million-move example took 100,000 elements, which slowed every
// layout. Only the lines and columns in view and a margin around them are
// coloured, anew when a scroll passes that margin's edge.

import { RangeSetBuilder, StateEffect } from '@codemirror/state';
import { Decoration, ViewPlugin } from '@codemirror/view';
import { ReadingCheckpoints } from './reading_checkpoints.js';
import { whenIdle } from './when_idle.js';

// Lines and columns coloured either side of those in view: a scroll of a
// few lines or columns needs no new colours.
const LINE_MARGIN = 4;
const COLUMN_MARGIN = 16;
// Text in view further than this from the last state kept before it is
// coloured once the reading has come near it, a stretch at a time when the
// page has nothing else to do: jumping to the end of a 10 MB text, or
// pasting one, then shows it at once, and a drawing run is not slowed.
const READ_AT_ONCE = 256 * 1024;
const READ_WHEN_IDLE = 512 * 1024;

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

class ReadingColours {
  constructor(view) {
    this.view = view;
    this.checkpoints = new ReadingCheckpoints(view.state.doc);
    this.reading = false;  // a read towards far text waits for idle time
    this.scrollTop = 0;
    this.scrollLeft = 0;
    // The scroller's size, learnt again when the editor's geometry changes.
    this.width = Math.min(view.scrollDOM.clientWidth || window.innerWidth, window.innerWidth);
    this.height = Math.min(view.scrollDOM.clientHeight || window.innerHeight, window.innerHeight);
    this.covered = this.areaInView(LINE_MARGIN, COLUMN_MARGIN);
    this.decorations = this.colour(view);
    this.scrolled = () => this.followScroll();
    view.scrollDOM.addEventListener('scroll', this.scrolled, { passive: true });
  }

  destroy() {
    this.view.scrollDOM.removeEventListener('scroll', this.scrolled);
    this.view = null;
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
        setTimeout(() => this.view?.dispatch({ effects: recolour.of(null) }));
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

  update(update) {
    if (update.docChanged) this.checkpoints.edited(update.changes, update.startState.doc, update.state.doc);
    if (update.geometryChanged) this.measureSize();
    const scrolled = update.transactions.some((transaction) => transaction.effects.some((effect) => effect.is(recolour)));
    if (update.docChanged || update.viewportChanged || scrolled) {
      this.covered = this.areaInView(LINE_MARGIN, COLUMN_MARGIN);
      this.decorations = this.colour(update.view);
    }
  }

  colour(view) {
    const builder = new RangeSetBuilder();
    const { doc } = view.state;
    for (const { from, to } of this.partsToColour(view)) {
      if (this.checkpoints.distance(from) > READ_AT_ONCE) this.readLater();
      else this.colourRange(doc, from, to, builder);
    }
    return builder.finish();
  }

  partsToColour(view) {
    return view.visibleRanges.flatMap((range) => this.shownParts(view.state.doc, range));
  }

  readLater() {
    if (this.reading) return;
    this.reading = true;
    whenIdle(() => {
      this.reading = false;
      const { view } = this;
      if (!view) return;
      const far = this.partsToColour(view).find(({ from }) => this.checkpoints.distance(from) > READ_AT_ONCE);
      if (far) this.checkpoints.readTowards(view.state.doc, far.from, READ_WHEN_IDLE);
      // Coloured as far as it can be now; what is still far is read at the next idle time.
      view.dispatch({ effects: recolour.of(null) });
    });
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

  // Adds the marks of the pieces within from..to; neighbouring pieces of
  // one kind make one mark.
  colourRange(doc, from, to, builder) {
    let mark = null;
    const add = () => mark && builder.add(Math.max(mark.from, from), Math.min(mark.to, to), markOf(mark.kind));
    this.checkpoints.read(doc, from, to, (pieceFrom, pieceTo, kind) => {
      if (pieceTo <= from || pieceFrom >= to) return;
      if (mark && mark.to === pieceFrom && mark.kind === kind) {
        mark.to = pieceTo;
        return;
      }
      add();
      mark = { from: pieceFrom, to: pieceTo, kind };
    });
    add();
  }
}

export const readingColours = ViewPlugin.fromClass(ReadingColours, { decorations: (plugin) => plugin.decorations });
