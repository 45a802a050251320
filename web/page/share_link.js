// @ts-check
// The command file in the page's address, so that a link draws the same
// picture for whoever opens it. The fragment (never sent to a server) holds
// either an unchanged example's name or the text itself, deflated and in
// base64url, and the move limit when it is not the default:
//   #example=tree             #text=eJwr...&limit=500
// A text whose link would pass MAX_LINK_LENGTH is not put in the address:
// such links break in mail and chat programs long before browsers refuse them.
// A link may also name a move, `move=K`: opened, the page shows the run as
// it stood after move K. An exercise's link adds its own fields
// (exercise_link.js), which the address keeps as the text changes.

import { MAX_COMMAND_BYTES, mebibytes } from './command_text.js';
import { DEFAULT_MOVE_LIMIT } from './move_limit.js';

const MAX_LINK_LENGTH = 64 * 1024;

/**
 * What a link holds: an example's name or the text's bytes, the move
 * limit's text when it sets one, and the move to show when it names one.
 * @typedef {({ example: string, bytes?: undefined } | { bytes: Uint8Array<ArrayBuffer>, example?: undefined }) & { limitText?: string, move?: number }} SharedText
 */

// Deflated bytes at most, for a link of MAX_LINK_LENGTH characters of base64.
const MAX_PACKED_BYTES = Math.floor((MAX_LINK_LENGTH * 3) / 4);

// The bytes through a compression stream, or null as soon as its output
// passes `maxSize`: what is left is then never fed, so a text far too big
// for a link costs only the few hundred kilobytes that fill one, and a
// link's few kilobytes cannot inflate to more than the page draws. The
// stream is fed a piece at a time, each a task of the browser's of its
// own: fed whole, a 10 MB text was deflated in one task of 90 ms, which a
// press of "Vykreslit" right after opening it waited for.
const PIECE_BYTES = 64 * 1024;

/**
 * @param {Uint8Array<ArrayBuffer>} bytes
 * @param {CompressionStream | DecompressionStream} stream
 * @param {number} maxSize
 * @returns {Promise<Uint8Array<ArrayBuffer> | null>}
 */
async function transformed(bytes, stream, maxSize) {
  const writer = stream.writable.getWriter();
  let stopped = false;
  const feeding = (async () => {
    for (let at = 0; at < bytes.length && !stopped; at += PIECE_BYTES) {
      await writer.write(bytes.subarray(at, at + PIECE_BYTES));
    }
    if (!stopped) await writer.close();
  })();
  // Fails with the stream: the reading below says why.
  feeding.catch(() => {});
  const chunks = [];
  let size = 0;
  for (const reader = stream.readable.getReader(); ;) {
    const { done, value } = await reader.read();
    if (done) break;
    size += value.length;
    if (size > maxSize) {
      stopped = true;
      reader.cancel().catch(() => {});
      return null;
    }
    chunks.push(value);
  }
  return new Uint8Array(await new Blob(chunks).arrayBuffer());
}

/**
 * Bytes deflated and in base64url, or null when that would pass a link's
 * length.
 * @param {Uint8Array<ArrayBuffer>} bytes
 * @returns {Promise<string | null>}
 */
export async function packBytes(bytes) {
  const packed = await transformed(bytes, new CompressionStream('deflate'), MAX_PACKED_BYTES);
  return packed && base64url(packed);
}

/**
 * What packBytes() made, unpacked; null when that would pass `maxSize`.
 * @param {string} text
 * @param {number} maxSize
 * @returns {Promise<Uint8Array<ArrayBuffer> | null>}
 */
export function unpackBytes(text, maxSize) {
  return transformed(fromBase64url(text), new DecompressionStream('deflate'), maxSize);
}

/** @param {Uint8Array} bytes */
function base64url(bytes) {
  let binary = '';
  for (let i = 0; i < bytes.length; i += 0x8000) {
    binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  }
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

/** @param {string} text */
function fromBase64url(text) {
  const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  return Uint8Array.from(binary, (character) => character.charCodeAt(0));
}

// The fragment for a command file, or null when it would be too long;
// `kept` holds the fields that go after the text's and the limit's (an
// exercise's), and null bytes leave the text out (an exercise's without a
// starter).
/**
 * @param {{ bytes: Uint8Array<ArrayBuffer> | null, example: string, limitText: string, kept?: URLSearchParams }} text
 * @returns {Promise<string | null>}
 */
export async function fragmentFor({ bytes, example, limitText, kept = new URLSearchParams() }) {
  const parameters = new URLSearchParams();
  if (example) {
    parameters.set('example', example);
  } else if (bytes) {
    const packed = await packBytes(bytes);
    if (!packed) return null;
    parameters.set('text', packed);
  }
  if (limitText !== String(DEFAULT_MOVE_LIMIT)) parameters.set('limit', limitText);
  for (const [name, value] of kept) parameters.set(name, value);
  const fragment = `#${parameters}`;
  return fragment.length > MAX_LINK_LENGTH ? null : fragment;
}

// What a fragment holds: { example } or { bytes }, { limitText } when it
// sets the limit and { move } when it names one; null when it holds no
// command file. Throws, with words for the learner, for a text that cannot
// be unpacked or unpacks too big.
/**
 * @param {string} hash
 * @returns {Promise<SharedText | null>}
 */
export async function readFragment(hash) {
  const parameters = new URLSearchParams(hash.replace(/^#/, ''));
  const limit = parameters.get('limit');
  const move = parameters.get('move');
  /** @type {{ limitText?: string, move?: number }} */
  const found = limit === null ? {} : { limitText: limit };
  if (move !== null && /^\d{1,9}$/.test(move)) found.move = Number(move);
  const example = parameters.get('example');
  if (example !== null) return { ...found, example };
  const text = parameters.get('text');
  if (text === null) return null;
  let bytes;
  try {
    bytes = await unpackBytes(text, MAX_COMMAND_BYTES);
  } catch {
    throw new Error('The link\'s text cannot be read: the link was cut short or changed after it was made.');
  }
  if (!bytes) {
    throw new Error(`The text in the address unpacks to more than ${mebibytes(MAX_COMMAND_BYTES)}, more than the page draws.`);
  }
  return { ...found, bytes };
}
