// @ts-check
// The move-limit field's rules, as the window's spin field has them: its
// number is its text. Reading takes optional leading blanks, an optional
// sign and decimal digits, and nothing else, within the signed 32-bit range;
// any other text reads as 0 and is replaced by "0". A step adds or takes one
// and wraps around at the 32-bit ends.

export const DEFAULT_MOVE_LIMIT = 1000000;

const INT32_MIN = -2147483648;
const INT32_MAX = 2147483647;

// The value of `text` and the text the field holds once it has been read.
/**
 * @param {string} text
 * @returns {{ value: number, text: string }}
 */
export function readMoveLimit(text) {
  const match = /^ *([+-]?)([0-9]+)$/.exec(text);
  if (match) {
    // Exact up to 2^53, and far past the bounds beyond that.
    const magnitude = Number(match[2]);
    const value = match[1] === '-' ? -magnitude : magnitude;
    if (value >= INT32_MIN && value <= INT32_MAX) return { value: value | 0, text };
  }
  return { value: 0, text: '0' };
}

// The text after a step of +1 or -1 from `text`.
/**
 * @param {string} text
 * @param {number} step
 */
export function stepMoveLimit(text, step) {
  return String((readMoveLimit(text).value + step) | 0);
}

// Whether the field takes typed text: digits, signs, the decimal separator
// and control characters other than a line end.
/**
 * @param {string} text
 * @param {string} decimalSeparator
 */
export function acceptsTyped(text, decimalSeparator) {
  for (const character of text) {
    if (character === '\r' || character === '\n') return false;
    if (character < ' ' || character === '\x7f') continue;
    if (!/[0-9+-]/.test(character) && character !== decimalSeparator) return false;
  }
  return true;
}
