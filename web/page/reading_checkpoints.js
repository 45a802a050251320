// The reading of a document (reading_pieces.js) from any position without
// reading it all: the reading's state is kept every STRIDE characters or
// so, and a read starts at the last state kept before it. An edit keeps the
// states before it; those after it are kept aside, moved with the text,
// until a read passes one of them: when the reading there is in the same
// state but for its count of words (as it is a command or two after most
// edits), all of those the same edit set aside hold again, their word
// counts moved by the same difference. States set aside by an earlier edit
// that no read has passed since stay aside: their words differ by that
// edit's difference too, which only a read that reaches them finds. So
// typing at the top of a 10 MB file reads a few thousand characters, not
// the file down to the view.

import { countCommands, ReadingPieces } from './reading_pieces.js';

export const STRIDE = 4096;

const hasCtrlZ = (text) => text.indexOf('\x1a') >= 0;

// ")" in a stretch of text that holds no Ctrl-Z.
function closersIn(chunks) {
  let count = 0;
  for (const chunk of chunks) {
    for (let at = chunk.indexOf(')'); at >= 0; at = chunk.indexOf(')', at + 1)) ++count;
  }
  return count;
}

// A document is a CodeMirror Text, or anything with `length`, `iter()` and
// `iterRange(from, to)` that yield its text in pieces.
export class ReadingCheckpoints {
  constructor(doc) {
    this.recount(doc);
    this.kept = [{ at: 0, saved: null }];  // states that hold, by position
    // States after an edit, not yet known to hold, by position; `edit`
    // numbers the edit that set each aside.
    this.aside = [];
    this.edits = 0;
  }

  recount(doc) {
    this.commandCount = countCommands(doc.iter());
    this.ctrlZ = [...doc.iter()].some(hasCtrlZ);
  }

  // The document `oldDoc` became `doc` by `changes` (a CodeMirror ChangeSet).
  edited(changes, oldDoc, doc) {
    let first = Infinity;
    let last = -1;
    let inserted = 0;
    let removed = 0;
    let ctrlZ = this.ctrlZ;
    changes.iterChanges((fromA, toA, _fromB, _toB, text) => {
      first = Math.min(first, fromA);
      last = Math.max(last, toA);
      if (ctrlZ) return;
      const added = [...text.iter()];
      ctrlZ = added.some(hasCtrlZ);
      inserted += closersIn(added);
      removed += closersIn(oldDoc.iterRange(fromA, toA));
    });
    // The state before a character depends on the text before it alone.
    // Those this edit sets aside come before any an earlier edit set aside.
    const edit = ++this.edits;
    const after = [...this.kept.map((state) => ({ ...state, edit })), ...this.aside].filter(({ at }) => at > last)
      .sort((a, b) => a.at - b.at);
    this.aside = after.map((state) => ({ ...state, at: changes.mapPos(state.at) }));
    this.kept = this.kept.filter(({ at }) => at <= first);
    const count = this.commandCount;
    if (ctrlZ) this.recount(doc);
    else this.commandCount += inserted - removed;
    if (this.commandCount !== count) this.kept = this.kept.filter(({ saved }) => this.holds(saved));
  }

  holds(saved) {
    return !saved || ReadingPieces.holdsFor(saved, this.commandCount);
  }

  // The last state kept at or before `position`.
  before(position) {
    let low = 0;
    let high = this.kept.length - 1;
    while (low < high) {
      const middle = (low + high + 1) >> 1;
      if (this.kept[middle].at <= position) low = middle;
      else high = middle - 1;
    }
    return this.kept[low];
  }

  // The characters a read of `position` would read before it.
  distance(position) {
    return position - this.before(position).at;
  }

  // Reads at most about `characters` of `doc` towards `position`, keeping
  // states on the way.
  readTowards(doc, position, characters) {
    const to = Math.min(position, this.before(position).at + characters);
    this.read(doc, to, to, () => {});
  }

  // Reads `doc` so far as to pass every piece that ends after `from` and
  // starts before `to` to `piece(from, to, kind)`, in order (and some
  // before or after them).
  read(doc, from, to, piece) {
    for (let start = this.before(from); ;) {
      const reading = new ReadingPieces(this.commandCount, piece, start.saved, from);
      const closer = this.readOn(doc, start.at, reading, from, to);
      if (!closer) return;
      start = closer;
    }
  }

  // Reads on from `at` to past `to`; returns a state to start again from
  // when one nearer `from` came to hold on the way.
  readOn(doc, at, reading, from, to) {
    for (;;) {
      while (this.aside.length > 0 && this.aside[0].at < at) this.aside.shift();
      const aside = this.aside[0];
      let end = Math.min(at + STRIDE, doc.length);
      if (aside && aside.at > at && aside.at < end) end = aside.at;
      for (const chunk of doc.iterRange(at, end)) {
        reading.read(chunk, at);
        at += chunk.length;
      }
      if (at === doc.length) {
        reading.finish();
        return null;
      }
      if (reading.settled) {
        if (aside?.at === at) {
          if (this.takeBack(reading) && at < from) return this.before(from);
        } else {
          this.keep(at, reading);
        }
      }
      if (at >= to && reading.settled) return null;
    }
  }

  keep(at, reading) {
    const last = this.kept[this.kept.length - 1];
    if (at >= last.at + STRIDE) this.kept.push({ at, saved: reading.save() });
  }

  // The reading has come to the first state kept aside: when it is in that
  // state but for its word count, every state aside that the same edit set
  // aside holds, with its word count moved by the difference. Else that
  // one state is dropped.
  takeBack(reading) {
    const { at, saved, edit } = this.aside.shift();
    const now = reading.save();
    if (!ReadingPieces.alikeButWords(now, saved)) return false;
    const difference = now.words - saved.words;
    this.kept.push({ at, saved: now });
    for (const later of this.aside) {
      if (later.edit !== edit) continue;
      const moved = { ...later.saved, words: later.saved.words + difference };
      if (this.holds(moved)) this.kept.push({ at: later.at, saved: moved });
    }
    this.aside = this.aside.filter((later) => later.edit !== edit);
    return true;
  }
}
