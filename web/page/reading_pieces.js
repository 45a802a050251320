// The editor's colours: what the drawing pass makes of each character of
// the command file, found by reading it as the pass does. Layout (blank,
// tab, line end) is dropped before the pass reads, so it joins what is
// around it ("f(1 0)" reads 10); "(" and "," become a blank and ")" a line
// end, white space to the pass. A piece of text is one of
//   command      the first character of a word that selects a command
//   decimal, hex, octal   the characters of a number a command reads, by
//                the base the reading chose (a lone "0" reads the same in
//                every base and is shown as decimal)
//   punctuation  "(", "," and ")"
//   unused       what the pass reads without using (the rest of a word, a
//                word that selects no command, a sign without digits) or
//                never reads (past the command count or a Ctrl-Z)
// and a piece that the pass reads right where a number stopped, with no
// separator between, is also `glued`: "08" reads 0, then the word "8".
// Layout characters belong to no piece. The move limit is not looked at:
// the colours are those of a run to the command count.
//
// The text is read as UTF-16 code units; one that is not ASCII is a byte
// of a word as each of its UTF-8 bytes would be, so the pieces are the
// same as those of the file's bytes.

const CTRL_Z = 0x1a;
const NUL = 0x00;
const CLOSER = 0x29;  // ")"

// The numbers each command reads, by its letter's code: one, or three for
// the colour; 0 for a byte that selects no command.
const NUMBERS_OF = new Uint8Array(256);
for (const letter of 'lrpf') NUMBERS_OF[letter.charCodeAt(0)] = 1;
NUMBERS_OF['c'.charCodeAt(0)] = 3;

// The worth of an ASCII code as a digit: 0-9, then a-z and A-Z as 10-35;
// 36 for anything else.
const DIGIT_WORTH = new Uint8Array(128).fill(36);
for (let i = 0; i < 10; ++i) DIGIT_WORTH[0x30 + i] = i;
for (let i = 0; i < 26; ++i) {
  DIGIT_WORTH[0x61 + i] = 10 + i;
  DIGIT_WORTH[0x41 + i] = 10 + i;
}
const digitWorth = (code) => (code < 128 ? DIGIT_WORTH[code] : 36);

// Dropped before the pass reads: blank, tab, line feed, carriage return.
const isLayout = (code) => code === 0x20 || code === 0x09 || code === 0x0a || code === 0x0d;
const isPunctuation = (code) => code === 0x28 || code === 0x2c || code === CLOSER;
// White space to the pass, among what it reads: the punctuation, vertical
// tab and form feed.
const isSeparator = (code) => isPunctuation(code) || code === 0x0b || code === 0x0c;

// The largest magnitude that can still be multiplied by the base within
// 64 bits: past it, the digit that follows ends the read.
const LAST_SAFE = new Map([8, 10, 16].map((base) => [base, ((1n << 64n) - 1n) / BigInt(base)]));
// Below this a magnitude times 36 plus 35 is exact as a double.
const EXACT_LIMIT = 2 ** 46;

// Where the pass stands between two characters.
const Phase = {
  word: 0,        // a word read comes next
  inWord: 1,      // within a word, after its first character
  number: 2,      // a number read comes next
  base: 3,        // a number read, after its optional sign
  afterZero: 4,   // a number read that took a leading "0"
  digits: 5,      // taking digits in `base`
  afterLast: 6,   // a number read stopped after a digit, by the 64-bit rule
  stopped: 7,     // the command count is used up: nothing more is read
  ended: 8,       // past a Ctrl-Z: nothing more reaches the pass
};

// The number of ")" before the first Ctrl-Z in `chunks` (strings, in order):
// the command count, the number of words the pass reads at most.
export function countCommands(chunks) {
  let count = 0;
  for (const chunk of chunks) {
    const end = chunk.indexOf('\x1a');
    const part = end < 0 ? chunk : chunk.slice(0, end);
    for (let at = part.indexOf(')'); at >= 0; at = part.indexOf(')', at + 1)) ++count;
    if (end >= 0) break;
  }
  return count;
}

// Reads text chunk by chunk from a position where its state is known (the
// start, or a state saved by `save()`), calling `piece(from, to, kind)`
// for each piece in order; `kind` is one of the kinds above, with " glued"
// added where it applies.
export class ReadingPieces {
  // Pieces that end at or before `quietBefore` are read but not passed on.
  constructor(commandCount, piece, saved = null, quietBefore = 0) {
    this.commandCount = commandCount;
    this.piece = piece;
    this.quietBefore = quietBefore;
    // Characters of a number read whose kind is known only once the read
    // has gone on (a sign, a leading zero, "0x"), as [from, to] pairs.
    this.waiting = [];
    Object.assign(this, saved ?? {
      phase: Phase.word,
      words: 0,           // words read so far
      numbersLeft: 0,     // number reads of the current command still to come
      glued: false,       // the next read that takes a character starts where a number stopped
      readGlued: false,   // the read under way is glued
      wordKind: 'unused', // the kind of the rest of the word under way
      base: 10,
      magnitude: 0,       // a number while below EXACT_LIMIT, then a BigInt
      kind: 'decimal',    // the number's kind
    });
  }

  // Whether the state can be saved: no piece waits for its kind.
  get settled() {
    return this.waiting.length === 0;
  }

  // The state between two characters, for a later `new ReadingPieces(count,
  // piece, saved)`; only while settled.
  save() {
    const { phase, words, numbersLeft, glued, readGlued, wordKind, base, magnitude, kind } = this;
    return { phase, words, numbersLeft, glued, readGlued, wordKind, base, magnitude, kind };
  }

  // Whether a state saved under one command count holds under another: the
  // count is looked at only when a word read would start.
  static holdsFor(saved, commandCount) {
    return saved.phase === Phase.stopped ? saved.words === commandCount : saved.words <= commandCount;
  }

  // Whether two saved states read on alike but for their counts of words:
  // what the phase they are in looks at is the same.
  static alikeButWords(a, b) {
    if (a.phase !== b.phase || a.numbersLeft !== b.numbersLeft || a.glued !== b.glued) return false;
    if (a.phase === Phase.inWord) return a.wordKind === b.wordKind;
    if (a.phase !== Phase.digits && a.phase !== Phase.afterLast) return true;
    return a.readGlued === b.readGlued && a.base === b.base && a.magnitude === b.magnitude && a.kind === b.kind;
  }

  // Reads `text`, whose first character is at `offset`. The loop takes the
  // characters of words, of small numbers and between commands itself, the
  // rest through take(): a 10 MB file is mostly those.
  read(text, offset) {
    const quiet = this.quietBefore - offset;  // no piece is passed on before this index
    for (let i = 0; i < text.length; ++i) {
      const code = text.charCodeAt(i);
      if (isLayout(code)) continue;
      const phase = this.phase;
      if (phase === Phase.inWord) {
        if (code !== NUL && code !== CTRL_Z && !isSeparator(code)) {
          if (i >= quiet) this.piece(offset + i, offset + i + 1, this.wordKind);
          continue;
        }
      } else if (phase === Phase.digits) {
        const magnitude = this.magnitude;
        if (code < 128 && DIGIT_WORTH[code] < this.base && typeof magnitude === 'number' && magnitude < EXACT_LIMIT) {
          this.magnitude = magnitude * this.base + DIGIT_WORTH[code];
          if (i >= quiet) this.piece(offset + i, offset + i + 1, this.readGlued ? `${this.kind} glued` : this.kind);
          continue;
        }
        if (isSeparator(code)) {
          // The number ends at white space: the next read is not glued.
          this.glued = false;
          this.phase = --this.numbersLeft > 0 ? Phase.number : Phase.word;
          if (i >= quiet && isPunctuation(code)) this.piece(offset + i, offset + i + 1, 'punctuation');
          continue;
        }
      } else if (phase === Phase.word || phase === Phase.number) {
        if (isSeparator(code)) {
          if (i >= quiet && isPunctuation(code)) this.piece(offset + i, offset + i + 1, 'punctuation');
          continue;
        }
        // A number read that starts with a digit other than 0: decimal.
        if (phase === Phase.number && code > 0x30 && code <= 0x39) {
          this.readGlued = this.glued;
          this.base = 10;
          this.kind = 'decimal';
          this.magnitude = code - 0x30;
          this.phase = Phase.digits;
          if (i >= quiet) this.piece(offset + i, offset + i + 1, this.readGlued ? 'decimal glued' : 'decimal');
          continue;
        }
      }
      this.take(code, offset + i);
    }
  }

  // The text has ended: a number read under way ends there.
  finish() {
    if (this.phase >= Phase.base && this.phase <= Phase.afterLast) this.endNumber(-1);
  }

  take(code, at) {
    if (code === CTRL_Z && this.phase !== Phase.ended) {
      this.finish();
      this.phase = Phase.ended;
    }
    for (;;) {
      switch (this.phase) {
        case Phase.word:
          if (isSeparator(code)) return this.emitSeparator(code, at);
          if (this.words >= this.commandCount) {
            this.phase = Phase.stopped;
            continue;
          }
          return this.startWord(code, at);
        case Phase.inWord:
          if (code !== NUL && !isSeparator(code)) return this.emit(at, at + 1, this.wordKind);
          this.phase = this.numbersLeft > 0 ? Phase.number : Phase.word;
          continue;
        case Phase.number:
          if (isSeparator(code)) return this.emitSeparator(code, at);
          this.readGlued = this.glued;
          this.phase = Phase.base;
          if (code === 0x2b || code === 0x2d) return this.waiting.push([at, at + 1]);  // + -
          continue;
        case Phase.base:
          if (code === 0x30) {
            this.waiting.push([at, at + 1]);
            this.phase = Phase.afterZero;
            return undefined;
          }
          if (digitWorth(code) < 10) {
            this.startDigits(10, 'decimal');
            continue;
          }
          this.endNumber(code);
          continue;
        case Phase.afterZero:
          if (code === 0x78 || code === 0x58) {  // x X
            this.waiting.push([at, at + 1]);
            this.startDigits(16, 'hex');
            return undefined;
          }
          // The "0" is a digit of an octal number; this character is looked
          // at as its next digit.
          this.startDigits(8, digitWorth(code) < 10 ? 'octal' : 'decimal');
          continue;
        case Phase.digits:
          if (digitWorth(code) < this.base) return this.takeDigit(code, at);
          this.endNumber(code);
          continue;
        case Phase.afterLast:
          this.endNumber(code);
          continue;
        case Phase.stopped:
          return isPunctuation(code) ? this.emit(at, at + 1, 'punctuation') : this.emit(at, at + 1, 'unused');
        default:  // Phase.ended
          return this.emit(at, at + 1, 'unused');
      }
    }
  }

  startWord(code, at) {
    const numbers = code < 256 ? NUMBERS_OF[code] : 0;
    const kind = numbers > 0 ? 'command' : 'unused';
    this.wordKind = this.glued ? 'unused glued' : 'unused';
    this.emit(at, at + 1, this.glued ? `${kind} glued` : kind);
    this.glued = false;
    ++this.words;
    this.numbersLeft = numbers;
    this.phase = Phase.inWord;
  }

  startDigits(base, kind) {
    this.base = base;
    this.magnitude = 0;
    this.kind = kind;
    this.flushWaiting(kind);
    this.phase = Phase.digits;
  }

  takeDigit(code, at) {
    this.emit(at, at + 1, this.readKind(this.kind));
    if (this.overflows()) {
      // The read stops right after this digit; the digits after it are read next.
      this.phase = Phase.afterLast;
      return;
    }
    const digit = digitWorth(code);
    if (typeof this.magnitude === 'number' && this.magnitude < EXACT_LIMIT) {
      this.magnitude = this.magnitude * this.base + digit;
    } else {
      this.magnitude = (BigInt(this.magnitude) * BigInt(this.base) + BigInt(digit)) & ((1n << 64n) - 1n);
    }
  }

  overflows() {
    if (typeof this.magnitude === 'number' && this.magnitude < EXACT_LIMIT) return false;
    return BigInt(this.magnitude) > LAST_SAFE.get(this.base);
  }

  // A number read ends before the character `code` (-1 at the end of the
  // text). A read that took digits makes the next read glued unless white
  // space follows; one that took nothing leaves it as glued as it was.
  endNumber(code) {
    if (this.phase === Phase.afterZero) this.startDigits(8, 'decimal');
    const tookDigits = this.phase === Phase.digits || this.phase === Phase.afterLast;
    if (tookDigits) this.glued = code >= 0 && !isSeparator(code);
    else if (this.waiting.length > 0) this.glued = false;
    this.flushWaiting('unused');  // a sign without digits
    --this.numbersLeft;
    this.phase = this.numbersLeft > 0 ? Phase.number : Phase.word;
  }

  readKind(kind) {
    return this.readGlued ? `${kind} glued` : kind;
  }

  flushWaiting(kind) {
    if (this.waiting.length === 0) return;
    for (const [from, to] of this.waiting) this.emit(from, to, this.readKind(kind));
    this.waiting = [];
  }

  emitSeparator(code, at) {
    if (isPunctuation(code)) this.emit(at, at + 1, 'punctuation');
  }

  emit(from, to, kind) {
    if (to > this.quietBefore) this.piece(from, to, kind);
  }
}

// The pieces of a whole text, as [text, kind] pairs with neighbouring
// pieces of one kind joined: the form the tests compare.
export function piecesOf(text) {
  const pieces = [];
  const reading = new ReadingPieces(countCommands([text]), (from, to, kind) => {
    const last = pieces[pieces.length - 1];
    if (last && last.to === from && last.kind === kind) last.to = to;
    else pieces.push({ from, to, kind });
  });
  reading.read(text, 0);
  reading.finish();
  return pieces.map(({ from, to, kind }) => [text.slice(from, to), kind]);
}
