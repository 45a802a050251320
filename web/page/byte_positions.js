// @ts-check
// Positions in the editor's text (UTF-16 code units, line ends LF) and in
// the command file it stands for (its UTF-8 bytes): the check reports a
// line and a byte column, the core a byte offset. Each function takes the
// editor's document (a CodeMirror Text) and answers without reading more
// than the lines it needs, but for the byte offsets of line starts, which
// are counted once per document and kept.

/** @typedef {import('@codemirror/state').Text} Text */

// UTF-8 bytes of a code point.
/** @param {number} codePoint */
function utf8Length(codePoint) {
  if (codePoint < 0x80) return 1;
  if (codePoint < 0x800) return 2;
  return codePoint < 0x10000 ? 3 : 4;
}

const NOT_ASCII = /[^\x00-\x7f]/;

// The UTF-8 length of `text`; a lone surrogate is U+FFFD's three bytes, as
// TextEncoder writes it.
/** @param {string} text */
export function utf8LengthOf(text) {
  if (!NOT_ASCII.test(text)) return text.length;
  let bytes = 0;
  for (const character of text) bytes += utf8Length(/** @type {number} */ (character.codePointAt(0)));
  return bytes;
}

// The index in `text` of the character that starts at its byte `offset`
// (from 0), or of the first one after it; text.length past its end.
/**
 * @param {string} text
 * @param {number} offset
 */
function indexOfByte(text, offset) {
  let index = 0;
  let bytes = 0;
  while (index < text.length && bytes < offset) {
    const codePoint = /** @type {number} */ (text.codePointAt(index));
    bytes += utf8Length(codePoint);
    index += codePoint > 0xffff ? 2 : 1;
  }
  return index;
}

// The position of the byte at `line` (from 1) and `column` (the line's
// bytes, from 1), as the check reports them; a position past a line's end
// or the text's end stands for that end.
/**
 * @param {Text} doc
 * @param {number} line
 * @param {number} column
 */
export function positionOfLineColumn(doc, line, column) {
  if (line > doc.lines) return doc.length;
  const { from, text } = doc.line(Math.max(line, 1));
  return from + indexOfByte(text, column - 1);
}

// The byte offset of each line's start, counted once per document.
/** @type {WeakMap<Text, Float64Array>} */
const lineStarts = new WeakMap();

/**
 * @param {Text} doc
 * @returns {Float64Array}
 */
function byteLineStarts(doc) {
  let starts = lineStarts.get(doc);
  if (starts) return starts;
  starts = new Float64Array(doc.lines + 1);
  let line = 0;
  let offset = 0;
  for (const text of doc.iterLines()) {
    starts[line++] = offset;
    offset += utf8LengthOf(text) + 1;
  }
  starts[line] = offset;
  lineStarts.set(doc, starts);
  return starts;
}

// The position of the command file's byte `offset` (a character's first
// byte, or one past the end).
/**
 * @param {Text} doc
 * @param {number} offset
 */
export function positionAtByte(doc, offset) {
  const starts = byteLineStarts(doc);
  let low = 0;
  let high = doc.lines - 1;
  while (low < high) {
    const middle = (low + high + 1) >> 1;
    if (starts[middle] <= offset) low = middle;
    else high = middle - 1;
  }
  const { from, text } = doc.line(low + 1);
  return Math.min(from + indexOfByte(text, offset - starts[low]), doc.length);
}

// The command file's bytes from..to (half open) as editor positions; an
// empty span where `to` comes before `from`'s character.
/**
 * @param {Text} doc
 * @param {number} fromByte
 * @param {number} toByte
 * @returns {{ from: number, to: number }}
 */
export function rangeOfBytes(doc, fromByte, toByte) {
  const from = positionAtByte(doc, fromByte);
  return { from, to: Math.max(from, positionAtByte(doc, toByte)) };
}

// The command file's byte offset of the character at `position`.
/**
 * @param {Text} doc
 * @param {number} position
 */
export function byteAtPosition(doc, position) {
  const line = doc.lineAt(position);
  return byteLineStarts(doc)[line.number - 1] + utf8LengthOf(line.text.slice(0, position - line.from));
}

// The whole text as UTF-8, as TextEncoder would encode the document's
// string, made once per document: written line by line into one array, no
// string of the whole text is made (joining a 10 MB text's lines, then
// encoding the string, took some 45 ms of a press of "Vykreslit" after a
// paste). A text of one byte a character, as it almost always is, is
// encoded without counting first.
/**
 * @param {Text} doc
 * @returns {Uint8Array<ArrayBuffer>}
 */
export function utf8Of(doc) {
  const known = encoded.get(doc);
  if (known) return known;
  // Counted, the bytes fit.
  const bytes = encodeLines(doc, doc.length)
    ?? /** @type {Uint8Array<ArrayBuffer>} */ (encodeLines(doc, byteLineStarts(doc)[doc.lines] - 1));
  encoded.set(doc, bytes);
  return bytes;
}

/** @type {WeakMap<Text, Uint8Array<ArrayBuffer>>} */
const encoded = new WeakMap();

// The UTF-8 of `doc` is `bytes` (a file's own, which the document was made
// of): utf8Of answers with them, and their owner changes none of them.
/**
 * @param {Text} doc
 * @param {Uint8Array<ArrayBuffer>} bytes
 */
export function keepUtf8(doc, bytes) {
  encoded.set(doc, bytes);
}

// The lines one after another, a line feed between two, in `size` bytes;
// null when they need more.
/**
 * @param {Text} doc
 * @param {number} size
 * @returns {Uint8Array<ArrayBuffer> | null}
 */
function encodeLines(doc, size) {
  const bytes = new Uint8Array(size);
  const encoder = new TextEncoder();
  let at = 0;
  let first = true;
  for (const text of doc.iterLines()) {
    if (!first) {
      if (at === size) return null;
      bytes[at++] = 0x0a;
    }
    first = false;
    const { read, written } = encoder.encodeInto(text, bytes.subarray(at));
    if (read < text.length) return null;
    at += written;
  }
  return bytes;
}
