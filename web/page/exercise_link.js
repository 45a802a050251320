// @ts-check
// An exercise in the page's address: a share link (share_link.js), whose
// text is the exercise's starter, with the exercise's own fields after it:
//   #text=STARTER&limit=N&target=TRACE&title=TITLE&instructions=WORDS&tolerance=PIXELS
// TRACE is the target's drawing, the calls zelva-render --trace prints for
// it before its end line, deflated and in base64url as a text is; TITLE and
// WORDS are plain text (shown as text, never as markup); PIXELS is the
// tolerance, 0 when left out; the starter and the limit are left out when
// there are none. The link holds the target's drawing and not its commands,
// so that a learner cannot read the solution from the address.

import { packBytes, unpackBytes } from './share_link.js';

// The most bytes a target's calls unpack to: a trace line is some 16 bytes,
// so a few hundred thousand lines, far more than a link's 64 kB hold.
const MAX_TRACE_BYTES = 16 * 1024 * 1024;
// The most pixels a tolerance may allow: the picture's.
export const MAX_TOLERANCE = 700 * 700;

// The exercise's fields, those a share link does not hold.
const FIELDS = ['target', 'title', 'instructions', 'tolerance'];

/**
 * An exercise as its link holds it.
 * @typedef {{ trace: Uint8Array<ArrayBuffer>, title: string, instructions: string, tolerance: number }} Exercise
 */

/**
 * The exercise's fields of a link, to go after a share link's.
 * @param {Exercise} exercise
 * @returns {Promise<URLSearchParams | null>} null when the target is too big for a link
 */
export async function exerciseFields({ trace, title, instructions, tolerance }) {
  const packed = await packBytes(trace);
  if (packed === null) return null;
  const fields = new URLSearchParams({ target: packed, title, instructions });
  if (tolerance > 0) fields.set('tolerance', String(tolerance));
  return fields;
}

/**
 * The exercise's fields of a fragment, as they were found, or null when it
 * holds no exercise: the address keeps them as the text changes.
 * @param {string} hash
 * @returns {URLSearchParams | null}
 */
export function keptFields(hash) {
  const parameters = new URLSearchParams(hash.replace(/^#/, ''));
  if (!parameters.has('target')) return null;
  const kept = new URLSearchParams();
  for (const name of FIELDS) {
    const value = parameters.get(name);
    if (value !== null) kept.set(name, value);
  }
  return kept;
}

/**
 * The exercise a fragment holds, or null for none; throws for a target or
 * a tolerance that cannot be read.
 * @param {string} hash
 * @returns {Promise<Exercise | null>}
 */
export async function readExercise(hash) {
  const fields = keptFields(hash);
  if (!fields) return null;
  const trace = await unpackBytes(fields.get('target') ?? '', MAX_TRACE_BYTES);
  if (!trace) throw new Error('The exercise\'s target unpacks to more than the page takes.');
  const toleranceText = fields.get('tolerance') ?? '0';
  const tolerance = Number(toleranceText);
  if (!/^\d{1,6}$/.test(toleranceText) || tolerance > MAX_TOLERANCE) {
    throw new Error(`The exercise's tolerance ${toleranceText} is not a count of pixels from 0 to ${MAX_TOLERANCE}.`);
  }
  return { trace, title: fields.get('title') ?? '', instructions: fields.get('instructions') ?? '', tolerance };
}
