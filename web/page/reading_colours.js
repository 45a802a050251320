// @ts-check
// The editor's colours (reading_pieces.js) for the text in view only: a
// 10 MB file is never coloured whole. The reading starts from the states
// reading_checkpoints.js keeps along the text.
//
// The editor wraps its lines. CodeMirror draws some way above and below the
// view, and of a long line only the stretch near the view (its visible
// ranges leave the rest out); coloured whole, what it draws took 100,000
// elements, which slowed every layout. Only the rows in view and a margin
// around them are coloured, anew when a scroll passes that margin's edge.

import { RangeSetBuilder, StateEffect } from '@codemirror/state';
import { Decoration, ViewPlugin } from '@codemirror/view';
import { ReadingCheckpoints } from './reading_checkpoints.js';
import { whenIdle } from './when_idle.js';

// Rows coloured either side of those in view: a scroll of a few rows needs
// no new colours.
const ROW_MARGIN = 4;
// Text in view further than this from the last state kept before it is
// coloured once the reading has come near it, a stretch at a time when the
// page has nothing else to do: jumping to the end of a 10 MB text, or
// pasting one, then shows it at once, and a drawing run is not slowed.
const READ_AT_ONCE = 256 * 1024;
const READ_WHEN_IDLE = 512 * 1024;

/** @typedef {import('@codemirror/view').EditorView} EditorView */
/** @typedef {import('@codemirror/state').Text} Text */
/** @typedef {{ from: number, to: number }} Range */

/** @type {import('@codemirror/state').StateEffectType<null>} */
const recolour = StateEffect.define();

/** @type {Map<string, Decoration>} */
const marks = new Map();

/**
 * The mark of a piece's kind: class "zelva-KIND", and "zelva-glued".
 * @param {string} kind
 */
function markOf(kind) {
  let mark = marks.get(kind);
  if (!mark) {
    mark = Decoration.mark({ class: kind.split(' ').map((word) => `zelva-${word}`).join(' ') });
    marks.set(kind, mark);
  }
  return mark;
}

// About where a line block is at `height`: a line wrapped over many rows
// holds about as many characters on each, so in proportion to the height,
// moved by SLACK_ROWS times `row` (a row's height, negative upwards) for
// rows of uneven lengths; the block's ends where the height lies beyond
// them.
const SLACK_ROWS = 4;
/**
 * @param {import('@codemirror/view').BlockInfo} block
 * @param {number} at
 * @param {number} row
 */
function positionNear({ from, length, top, height }, at, row) {
  const estimate = from + ((at - top + SLACK_ROWS * row) / height) * length;
  return Math.min(from + length, Math.max(from, Math.round(estimate)));
}

class ReadingColours {
  /** @param {EditorView} view */
  constructor(view) {
    this.view = view;
    this.destroyed = false;
    this.checkpoints = new ReadingCheckpoints(view.state.doc);
    this.reading = false;  // a read towards far text waits for idle time
    this.scrollTop = 0;
    // The scroller's size, learnt again when the editor's geometry changes.
    this.width = Math.min(view.scrollDOM.clientWidth || window.innerWidth, window.innerWidth);
    this.height = Math.min(view.scrollDOM.clientHeight || window.innerHeight, window.innerHeight);
    this.covered = this.areaInView(ROW_MARGIN);
    this.decorations = this.colour(view);
    this.scrolled = () => this.followScroll();
    view.scrollDOM.addEventListener('scroll', this.scrolled, { passive: true });
  }

  destroy() {
    this.view.scrollDOM.removeEventListener('scroll', this.scrolled);
    this.destroyed = true;
  }

  // The heights from the text's top that the window could show at the
  // scroll position, with `rows` more on each side.
  /** @param {number} rows */
  areaInView(rows) {
    const rowHeight = this.view.defaultLineHeight || 18;
    return { top: this.scrollTop - rows * rowHeight, bottom: this.scrollTop + this.height + rows * rowHeight };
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
        this.width = width;
        this.height = height;
        setTimeout(() => this.destroyed || this.view.dispatch({ effects: recolour.of(null) }));
      },
    });
  }

  followScroll() {
    this.scrollTop = this.view.scrollDOM.scrollTop;
    const seen = this.areaInView(0);
    const { covered } = this;
    const inside = seen.top >= covered.top && seen.bottom <= covered.bottom;
    if (!inside) this.view.dispatch({ effects: recolour.of(null) });
  }

  /** @param {import('@codemirror/view').ViewUpdate} update */
  update(update) {
    if (update.docChanged) this.checkpoints.edited(update.changes, update.startState.doc, update.state.doc);
    if (update.geometryChanged) this.measureSize();
    const scrolled = update.transactions.some((transaction) => transaction.effects.some((effect) => effect.is(recolour)));
    if (update.docChanged || update.viewportChanged || scrolled) {
      this.covered = this.areaInView(ROW_MARGIN);
      this.decorations = this.colour(update.view);
    }
  }

  /** @param {EditorView} view */
  colour(view) {
    /** @type {RangeSetBuilder<Decoration>} */
    const builder = new RangeSetBuilder();
    const { doc } = view.state;
    for (const { from, to } of this.partsToColour(view)) {
      if (this.checkpoints.distance(from) > READ_AT_ONCE) this.readLater();
      else this.colourRange(doc, from, to, builder);
    }
    return builder.finish();
  }

  /**
   * @param {EditorView} view
   * @returns {Range[]}
   */
  partsToColour(view) {
    return view.visibleRanges.flatMap((range) => this.shownPart(range));
  }

  readLater() {
    if (this.reading) return;
    this.reading = true;
    whenIdle(() => {
      this.reading = false;
      const { view } = this;
      if (this.destroyed) return;
      const far = this.partsToColour(view).find(({ from }) => this.checkpoints.distance(from) > READ_AT_ONCE);
      if (far) this.checkpoints.readTowards(view.state.doc, far.from, READ_WHEN_IDLE);
      // Coloured as far as it can be now; what is still far is read at the next idle time.
      view.dispatch({ effects: recolour.of(null) });
    });
  }

  // The part of a visible range (what CodeMirror draws: of a long line, a
  // stretch of thousands of characters about the view) on the rows of the
  // area to colour.
  /**
   * @param {Range} range
   * @returns {Range[]}
   */
  shownPart(range) {
    const { covered } = this;
    // The lines CodeMirror draws, with their heights, as it last measured them.
    const blocks = this.view.viewportLineBlocks.filter(({ top, bottom }) => bottom >= covered.top && top <= covered.bottom);
    if (blocks.length === 0) return [];
    const rowHeight = this.view.defaultLineHeight || 18;
    const from = Math.max(range.from, positionNear(blocks[0], covered.top, -rowHeight));
    const to = Math.min(range.to, positionNear(blocks[blocks.length - 1], covered.bottom, rowHeight));
    return from < to ? [{ from, to }] : [];
  }

  // Adds the marks of the pieces within from..to; neighbouring pieces of
  // one kind make one mark.
  /**
   * @param {Text} doc
   * @param {number} from
   * @param {number} to
   * @param {RangeSetBuilder<Decoration>} builder
   */
  colourRange(doc, from, to, builder) {
    /** @type {{ from: number, to: number, kind: string } | null} */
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
