// @ts-check
// The editor's colours: what the drawing pass makes of each character of
// the command file, found by reading it as the pass does, by the core's own
// tables (generated/reading_tables.js). Layout (blank, tab, line end) is
// dropped before the pass reads, so it joins what is around it ("f(1 0)"
// reads 10); "(" and "," become a blank and ")" a line end, white space to
// the pass. A piece of text is one of
//   command      the first character of a word that selects a command
//   decimal, hex, octal   the characters of a number a command reads, by
//                the base the reading chose (a lone "0" reads the same in
//                every base and is shown as decimal)
//   punctuation  "(", "," and ")"
//   unused       what the pass reads without using (the rest of a word, a
//                word that selects no command, a sign without digits) or
//                never reads (past the command count or the end of the input)
// and a piece that the pass reads right where a number stopped, with no
// separator between, is also `glued`: "08" reads 0, then the word "8".
// Layout characters belong to no piece. The move limit is not looked at:
// the colours are those of a run to the command count.
//
// The text is read as UTF-16 code units; one that is not ASCII is a byte
// of a word as each of its UTF-8 bytes would be (they are all 0x80 and up,
// which read alike), so the pieces are the same as those of the file's
// bytes.

import { BYTE_KIND, COMMAND_END, DIGIT_WORTH, INPUT_END, KIND, NUMBERS_READ } from './generated/reading_tables.js';

/** @typedef {'command' | 'decimal' | 'hex' | 'octal' | 'punctuation' | 'unused'} PieceKind */
/** @typedef {(from: number, to: number, kind: string) => void} PieceSink */

// The table entry of a UTF-16 code unit.
const byteOf = (/** @type {number} */ code) => (code < 0x80 ? code : 0x80);

const COMMAND_END_TEXT = String.fromCharCode(COMMAND_END);
const INPUT_END_TEXT = String.fromCharCode(INPUT_END);

// Each kind, and each kind glued, made once: a piece is passed on for
// every character.
const KINDS = ['command', 'decimal', 'hex', 'octal', 'punctuation', 'unused'];
/** @type {Record<string, string>} */
const GLUED = Object.fromEntries(KINDS.map((kind) => [kind, `${kind} glued`]));

// What endNumber() is told stands after a number at the end of the text.
const TEXT_END = -1;

// The largest magnitude that can still be multiplied by the base within
// 64 bits: past it, the digit that follows ends the read.
const LAST_SAFE = new Map([8, 10, 16].map((base) => [base, ((1n << 64n) - 1n) / BigInt(base)]));
// Below this a magnitude times 36 plus 35 is exact as a double.
const EXACT_LIMIT = 2 ** 46;

// Where the pass stands between two characters.
const Phase = {
  word: 0, // a word read comes next
  inWord: 1, // within a word, after its first character
  number: 2, // a number read comes next
  base: 3, // a number read, after its optional sign
  afterZero: 4, // a number read that took a leading "0"
  digits: 5, // taking digits in `base`
  afterLast: 6, // a number read stopped after a digit, by the 64-bit rule
  stopped: 7, // the command count is used up: nothing more is read
  ended: 8, // past the end of the input: nothing more reaches the pass
};

/**
 * The number of command ends in `text`, which holds no end of the input.
 * @param {string} text
 */
export function commandEndsIn(text) {
  let count = 0;
  for (let at = text.indexOf(COMMAND_END_TEXT); at >= 0; at = text.indexOf(COMMAND_END_TEXT, at + 1)) ++count;
  return count;
}

/**
 * Whether `text` holds the byte that ends the input.
 * @param {string} text
 */
export function holdsInputEnd(text) {
  return text.includes(INPUT_END_TEXT);
}

/**
 * The number of command ends before the end of the input in `chunks`
 * (strings, in order): the command count, the number of words the pass
 * reads at most.
 * @param {Iterable<string>} chunks
 */
export function countCommands(chunks) {
  let count = 0;
  for (const chunk of chunks) {
    const end = chunk.indexOf(INPUT_END_TEXT);
    count += commandEndsIn(end < 0 ? chunk : chunk.slice(0, end));
    if (end >= 0) break;
  }
  return count;
}

/**
 * The reading's state between two characters.
 * @typedef {{
 *   phase: number, words: number, numbersLeft: number, glued: boolean, readGlued: boolean,
 *   wordKind: string, base: number, magnitude: number | bigint, kind: string,
 * }} Saved
 */

/** @returns {Saved} the state at the start of a text */
const start = () => ({
  phase: Phase.word,
  words: 0, // words read so far
  numbersLeft: 0, // number reads of the current command still to come
  glued: false, // the next read that takes a character starts where a number stopped
  readGlued: false, // the read under way is glued
  wordKind: 'unused', // the kind of the rest of the word under way
  base: 10,
  magnitude: 0, // a number while below EXACT_LIMIT, then a BigInt
  kind: 'decimal', // the number's kind
});

// Reads text chunk by chunk from a position where its state is known (the
// start, or a state saved by `save()`), calling `piece(from, to, kind)` for
// each piece in order; `kind` is one of the kinds above, with " glued"
// added where it applies.
export class ReadingPieces {
  /**
   * Pieces that end at or before `quietBefore` are read but not passed on.
   * @param {number} commandCount
   * @param {PieceSink} piece
   * @param {Saved | null} [saved]
   * @param {number} [quietBefore]
   */
  constructor(commandCount, piece, saved = null, quietBefore = 0) {
    this.commandCount = commandCount;
    this.piece = piece;
    this.quietBefore = quietBefore;
    // Characters of a number read whose kind is known only once the read
    // has gone on (a sign, a leading zero, "0x"), as [from, to] pairs.
    /** @type {[number, number][]} */
    this.waiting = [];
    /** @type {Saved} */
    const from = saved ?? start();
    this.phase = from.phase;
    this.words = from.words;
    this.numbersLeft = from.numbersLeft;
    this.glued = from.glued;
    this.readGlued = from.readGlued;
    this.wordKind = from.wordKind;
    this.base = from.base;
    /** @type {number | bigint} */
    this.magnitude = from.magnitude;
    this.kind = from.kind;
  }

  // Whether the state can be saved: no piece waits for its kind.
  get settled() {
    return this.waiting.length === 0;
  }

  /** @returns {Saved} the state between two characters, only while settled */
  save() {
    const { phase, words, numbersLeft, glued, readGlued, wordKind, base, magnitude, kind } = this;
    return { phase, words, numbersLeft, glued, readGlued, wordKind, base, magnitude, kind };
  }

  /**
   * Whether a state saved under one command count holds under another: the
   * count is looked at only when a word read would start.
   * @param {Saved} saved
   * @param {number} commandCount
   */
  static holdsFor(saved, commandCount) {
    return saved.phase === Phase.stopped ? saved.words === commandCount : saved.words <= commandCount;
  }

  /**
   * Whether two saved states read on alike but for their counts of words:
   * what the phase they are in looks at is the same.
   * @param {Saved} a
   * @param {Saved} b
   */
  static alikeButWords(a, b) {
    if (a.phase !== b.phase || a.numbersLeft !== b.numbersLeft || a.glued !== b.glued) return false;
    if (a.phase === Phase.inWord) return a.wordKind === b.wordKind;
    if (a.phase !== Phase.digits && a.phase !== Phase.afterLast) return true;
    return a.readGlued === b.readGlued && a.base === b.base && a.magnitude === b.magnitude && a.kind === b.kind;
  }

  /**
   * Reads `text`, whose first character is at `offset`.
   * @param {string} text
   * @param {number} offset
   */
  read(text, offset) {
    for (let i = 0; i < text.length; ++i) {
      const code = text.charCodeAt(i);
      const byte = byteOf(code);
      const kind = BYTE_KIND[byte];
      if (kind !== KIND.skipped) this.take(code, byte, kind, offset + i);
    }
  }

  // The text has ended: a number read under way ends there.
  finish() {
    if (this.phase >= Phase.base && this.phase <= Phase.afterLast) this.endNumber(TEXT_END);
  }

  /**
   * One character the pass reads, at `at`, its table entry `byte` of KIND
   * `kind`: its rule in the phase the reading is in, which may hand it on
   * to the next phase.
   * @param {number} code
   * @param {number} byte
   * @param {number} kind
   * @param {number} at
   */
  take(code, byte, kind, at) {
    if (code === INPUT_END && this.phase !== Phase.ended) {
      this.finish();
      this.phase = Phase.ended;
    }
    const separates = kind === KIND.space || kind === KIND.punctuation;
    for (;;) {
      switch (this.phase) {
        case Phase.word:
          if (separates) return this.emitSeparator(kind, at);
          if (this.words >= this.commandCount) {
            this.phase = Phase.stopped;
            continue;
          }
          return this.startWord(byte, at);
        case Phase.inWord:
          if (kind === KIND.word) return this.emit(at, this.wordKind);
          this.phase = this.numbersLeft > 0 ? Phase.number : Phase.word;
          continue;
        case Phase.number:
          if (separates) return this.emitSeparator(kind, at);
          this.readGlued = this.glued;
          this.phase = Phase.base;
          if (code === 0x2b || code === 0x2d) return this.wait(at); // + -
          continue;
        case Phase.base:
          if (code === 0x30) {
            this.phase = Phase.afterZero;
            return this.wait(at);
          }
          if (DIGIT_WORTH[byte] < 10) {
            this.startDigits(10, 'decimal');
            continue;
          }
          this.endNumber(code);
          continue;
        case Phase.afterZero:
          if (code === 0x78 || code === 0x58) { // x X
            this.wait(at);
            return this.startDigits(16, 'hex');
          }
          // The "0" is a digit of an octal number; this character is looked
          // at as its next digit.
          this.startDigits(8, DIGIT_WORTH[byte] < 10 ? 'octal' : 'decimal');
          continue;
        case Phase.digits:
          if (DIGIT_WORTH[byte] < this.base) return this.takeDigit(DIGIT_WORTH[byte], at);
          this.endNumber(code);
          continue;
        case Phase.afterLast:
          this.endNumber(code);
          continue;
        case Phase.stopped:
          return this.emit(at, kind === KIND.punctuation ? 'punctuation' : 'unused');
        default: // Phase.ended
          return this.emit(at, 'unused');
      }
    }
  }

  /**
   * @param {number} byte
   * @param {number} at
   */
  startWord(byte, at) {
        const numbers = NUMBERS_READ[byte];
    const kind = numbers > 0 ? 'command' : 'unused';
    this.wordKind = this.glued ? GLUED.unused : 'unused';
    this.emit(at, this.glued ? GLUED[kind] : kind);
    this.glued = false;
    ++this.words;
    this.numbersLeft = numbers;
    this.phase = Phase.inWord;
  }

  /**
   * @param {number} base
   * @param {string} kind
   */
  startDigits(base, kind) {
        this.base = base;
    this.magnitude = 0;
    this.kind = kind;
    this.flushWaiting(kind);
    this.phase = Phase.digits;
  }

  /**
   * @param {number} digit
   * @param {number} at
   */
  takeDigit(digit, at) {
        this.emit(at, this.readKind(this.kind));
    const { magnitude, base } = this;
    if (typeof magnitude === 'number' && magnitude < EXACT_LIMIT) {
      this.magnitude = magnitude * base + digit;
      return;
    }
    if (BigInt(magnitude) > /** @type {bigint} */ (LAST_SAFE.get(base))) {
      // The read stops right after this digit; the digits after it are read next.
      this.phase = Phase.afterLast;
      return;
    }
    this.magnitude = (BigInt(magnitude) * BigInt(base) + BigInt(digit)) & ((1n << 64n) - 1n);
  }

  /**
   * A number read ends before the character `code` (TEXT_END at the end of
   * the text). A read that took digits makes the next read glued unless white
   * space follows; one that took nothing leaves it as glued as it was.
   * @param {number} code
   */
  endNumber(code) {
        if (this.phase === Phase.afterZero) this.startDigits(8, 'decimal');
    const tookDigits = this.phase === Phase.digits || this.phase === Phase.afterLast;
    if (tookDigits) {
      const kind = code === TEXT_END ? KIND.space : BYTE_KIND[byteOf(code)];
      this.glued = kind !== KIND.space && kind !== KIND.punctuation;
    } else if (this.waiting.length > 0) {
      this.glued = false;
    }
    this.flushWaiting('unused'); // a sign without digits
    --this.numbersLeft;
    this.phase = this.numbersLeft > 0 ? Phase.number : Phase.word;
  }

  /** @param {string} kind */
  readKind(kind) {
    return this.readGlued ? GLUED[kind] : kind;
  }

  /** @param {number} at */
  wait(at) {
    this.waiting.push([at, at + 1]);
  }

  /** @param {string} kind */
  flushWaiting(kind) {
    if (this.waiting.length === 0) return;
    const shown = this.readKind(kind);
    for (const [from] of this.waiting) this.emit(from, shown);
    this.waiting = [];
  }

  /**
   * @param {number} kind the separator's KIND
   * @param {number} at
   */
  emitSeparator(kind, at) {
    if (kind === KIND.punctuation) this.emit(at, 'punctuation');
  }

  /**
   * @param {number} at
   * @param {string} kind
   */
  emit(at, kind) {
    if (at >= this.quietBefore) this.piece(at, at + 1, kind);
  }
}
