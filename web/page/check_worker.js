// Checks command files off the page's thread, with a core of its own: the
// check is a whole run (it is not made in slices), and a big file must not
// hold up the page. Answers each { id, bytes, moveLimit, maxShown } with
// { id, findings, total } or { id, error }.

import { loadCore } from './core.js';

const core = loadCore().then((loaded) => {
  // Compiled fully before the first big file comes (core.js).
  try {
    loaded.warmUpCheck();
  } catch {
    // Only the first big check is slower.
  }
  return loaded;
});

self.onmessage = async ({ data: { id, bytes, moveLimit, maxShown } }) => {
  try {
    self.postMessage({ id, ...(await core).check(bytes, moveLimit, maxShown) });
  } catch (error) {
    self.postMessage({ id, error: error.message });
  }
};
