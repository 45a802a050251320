// @ts-check
// Checks command files off the page's thread, with a core of its own: the
// check is a whole run (it is not made in slices), and a big file must not
// hold up the page. Answers each { id, bytes, moveLimit, maxShown } with
// { id, findings, total } or { id, error }.

import { loadCore } from './core.js';
import { warmUpCheck } from './warm_up.js';

const session = loadCore().then((core) => {
  // Compiled fully before the first big file comes (warm_up.js).
  try {
    warmUpCheck(core);
  } catch {
    // Only the first big check is slower.
  }
  return core.openSession();
});

self.onmessage = async ({ data: { id, bytes, moveLimit, maxShown } }) => {
  try {
    self.postMessage({ id, ...(await session).findingsOf(bytes, moveLimit, maxShown) });
  } catch (error) {
    self.postMessage({ id, error: /** @type {Error} */ (error).message });
  }
};
