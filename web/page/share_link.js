// @ts-check
// The command file in the page's address, so that a link draws the same
// picture for whoever opens it. The fragment (never sent to a server) holds
// either an unchanged example's name or the text itself, deflated and in
// base64url, and the move limit when it is not the default:
//   #example=tree             #text=eJwr...&limit=500
// A text whose link would pass MAX_LINK_LENGTH is not put in the address:
// such links break in mail and chat programs long before browsers refuse them.

import { MAX_COMMAND_BYTES, mebibytes } from './command_text.js';
import { DEFAULT_MOVE_LIMIT } from './move_limit.js';

const MAX_LINK_LENGTH = 64 * 1024;

/**
 * What a link holds: an example's name or the text's bytes, and the move
 * limit's text when it sets one.
 * @typedef {({ example: string, bytes?: undefined } | { bytes: Uint8Array<ArrayBuffer>, example?: undefined }) & { limitText?: string }} SharedText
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

// The fragment for a command file, or null when it would be too long.
/**
 * @param {{ bytes: Uint8Array<ArrayBuffer>, example: string, limitText: string }} text
 * @returns {Promise<string | null>}
 */
export async function fragmentFor({ bytes, example, limitText }) {
  const parameters = new URLSearchParams();
  if (example) {
    parameters.set('example', example);
  } else {
    const packed = await transformed(bytes, new CompressionStream('deflate'), MAX_PACKED_BYTES);
    if (!packed) return null;
    parameters.set('text', base64url(packed));
  }
  if (limitText !== String(DEFAULT_MOVE_LIMIT)) parameters.set('limit', limitText);
  return `#${parameters}`;
}

// What a fragment holds: { example } or { bytes }, and { limitText } when it
// sets the limit; null when it holds no command file. Throws, with words
// for the learner, for a text that cannot be unpacked or unpacks too big.
/**
 * @param {string} hash
 * @returns {Promise<SharedText | null>}
 */
export async function readFragment(hash) {
  const parameters = new URLSearchParams(hash.replace(/^#/, ''));
  const limit = parameters.get('limit');
  /** @type {{ limitText?: string }} */
  const found = limit === null ? {} : { limitText: limit };
  const example = parameters.get('example');
  if (example !== null) return { ...found, example };
  const text = parameters.get('text');
  if (text === null) return null;
  let bytes;
  try {
    bytes = await transformed(fromBase64url(text), new DecompressionStream('deflate'), MAX_COMMAND_BYTES);
  } catch {
    throw new Error('The link\'s text cannot be read: the link was cut short or changed after it was made.');
  }
  if (!bytes) {
    throw new Error(`The text in the address unpacks to more than ${mebibytes(MAX_COMMAND_BYTES)}, more than the page draws.`);
  }
  return { ...found, bytes };
}
