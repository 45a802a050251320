// @ts-check
// The command file the page draws: the editor's text as UTF-8, line ends as
// LF (an editor keeps no carriage return). Files opened from disk become
// that text (positions in it: byte_positions.js).

import { COMMAND_END, INPUT_END } from './generated/reading_tables.js';

// The largest command file the page takes: the million-move example is
// 10 MB, and the core keeps the command file and its work file in memory.
export const MAX_COMMAND_BYTES = 16 * 1024 * 1024;

/**
 * What the page makes of a file: its text, and whether bytes that are not
 * UTF-8 were replaced; or why it refuses the file.
 * @typedef {{ text: string, replaced: boolean, refusal?: undefined } | { refusal: string }} FileText
 */

// Found in no text file, and in nearly every binary one.
const NUL = 0x00;
const CR = 0x0d;

// A size in mebibytes (1024 x 1024 bytes), labelled so.
/** @param {number} size */
export function mebibytes(size) {
  return `${(size / (1024 * 1024)).toFixed(1)} MiB`;
}

// The text of a file's bytes, or why the page will not take it: too big, or
// binary. Any byte is allowed in a command file, but a NUL byte is found in
// no text file and in nearly every binary one (pictures, programs, UTF-16
// text), and an editor cannot show it. Bytes that are not UTF-8 are shown as
// U+FFFD; being 0x80 and above before and after, they draw the same.
/**
 * @param {string} name
 * @param {Uint8Array} bytes
 * @returns {FileText}
 */
export function textOfFile(name, bytes) {
  if (bytes.length > MAX_COMMAND_BYTES) return { refusal: tooBig(name, bytes.length) };
  if (bytes.includes(NUL)) {
    return { refusal: `${name} is not a text file (it holds NUL bytes), so it was not opened.` };
  }
  const text = new TextDecoder('utf-8', { ignoreBOM: true }).decode(bytes);
  // Only text with U+FFFD in it can have had bytes replaced.
  return { text: withLfLineEnds(text), replaced: text.includes('\ufffd') && !isUtf8(bytes) };
}

// Whether the UTF-8 of `textOfFile(name, bytes).text` is `bytes` itself:
// nothing was replaced, and there was no carriage return to drop.
/**
 * @param {Uint8Array} bytes
 * @param {{ replaced: boolean }} read
 */
export function isOwnText(bytes, { replaced }) {
  return !replaced && !bytes.includes(CR);
}

/**
 * @param {string} name
 * @param {number} size
 */
export function tooBig(name, size) {
  return `${name} is ${mebibytes(size)}: the page draws command files of up to ${mebibytes(MAX_COMMAND_BYTES)}.`;
}

/** @param {string} text */
function withLfLineEnds(text) {
  return text.replace(/\r\n?/g, '\n');
}

/** @param {Uint8Array} bytes */
function isUtf8(bytes) {
  try {
    new TextDecoder('utf-8', { fatal: true }).decode(bytes);
    return true;
  } catch {
    return false;
  }
}

// Whether the bytes hold a command: a run reads as many words as there are
// ")" before the first Ctrl-Z, so without one it reads nothing at all.
/** @param {Uint8Array} bytes */
export function holdsCommand(bytes) {
  const end = bytes.indexOf(INPUT_END);
  return (end < 0 ? bytes : bytes.subarray(0, end)).includes(COMMAND_END);
}
