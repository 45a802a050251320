// @ts-check
// Makes animations off the page's thread, with a core of its own: encoding
// a frame of a big run (drawing its moves, compressing its picture) takes
// longer than the page may stop for, and cannot be cut smaller than a
// frame, so the page stays usable whatever the run. Answers each
// { id, bytes, moveLimit, choice } with { id, progress } after every slice
// of frames and { id, file } at the end, or { id, error }; { id, cancel }
// gives that animation up between two slices, and it is never answered
// again.

import { loadCore } from './core.js';

// A slice's length: progress shown often enough to move smoothly, a cancel
// seen soon after it is asked.
const SLICE_MS = 50;

const core = loadCore();
/** @type {Set<number>} the animations asked for and not yet finished or given up */
const underWay = new Set();

// Lets the messages that came meanwhile (a cancel) be handled.
const messagesHandled = () => new Promise((resolve) => setTimeout(resolve, 0));

/**
 * @param {{ id: number, bytes: Uint8Array, moveLimit: number, choice: import('./core.js').AnimationChoice }} request
 */
async function animate({ id, bytes, moveLimit, choice }) {
  // A session for each animation, so that one given up and one asked for
  // right after never share a run; its files are named for it.
  const session = (await core).openSession({ commandFile: `animation-${id}.txt`, workFile: `animation-${id}-data.txt` });
  try {
    session.startAnimation(bytes, moveLimit, choice);
    for (;;) {
      await messagesHandled();
      if (!underWay.has(id)) return;
      const { file, ...progress } = session.encodeAnimation(SLICE_MS);
      if (file) {
        self.postMessage({ id, file }, { transfer: [file.buffer] });
        return;
      }
      self.postMessage({ id, progress });
    }
  } catch (error) {
    if (underWay.has(id)) self.postMessage({ id, error: /** @type {Error} */ (error).message });
  } finally {
    underWay.delete(id);
    session.close();
  }
}

self.onmessage = ({ data }) => {
  if (data.cancel) {
    underWay.delete(data.id);
    return;
  }
  underWay.add(data.id);
  animate(data);
};
