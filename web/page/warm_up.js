// @ts-check
// The warm-up (web/core/include/web/warm_up.h): once idle after loading,
// the page draws the core's made-up drawing in a session of its own, drawn
// in slices and painted as a press draws and paints, shows it at a move as
// the timeline does, and drops the session; the check's worker checks it.
// The browser has then compiled fully what a run and the timeline spend
// their time in before the learner first needs them: a function the
// browser has not compiled fully runs a long loop at a third of its speed
// (finding the command of a move shown in the middle of the million-move
// example took 20 ms, not 6).

/** @typedef {import('./core.js').Core} Core */

// Enough for the browser to compile the run's code fully, at some 30 ms a
// drawing once compiled.
const MOVES = 5000;
// Drawings, each in a task of its own, so that none keeps a key waiting long.
const DRAWINGS = 2;
const SLICE_MS = 2;
const CHECKS = 4;
const NAMES = { commandFile: 'warm-up.txt', workFile: 'warm-up-data.txt' };

/**
 * Calls `act` with a session of the warm-up's own, closed after it.
 * @param {Core} core
 * @param {(session: import('./core.js').CoreSession, drawing: Uint8Array) => void} act
 */
function inSessionOfItsOwn(core, act) {
  const session = core.openSession(NAMES);
  try {
    act(session, session.warmUpDrawing(MOVES));
  } finally {
    session.close();
  }
}

/**
 * Draws the made-up drawing once, taking what changed after each slice as
 * a paint takes it.
 * @param {Core} core
 */
export function warmUpDrawing(core) {
  inSessionOfItsOwn(core, (session, drawing) => {
    session.setMoveLimit(MOVES);
    session.startRun(drawing);
    do {
      session.drawFor(SLICE_MS);
      session.changedArea();
    } while (session.view().run !== 'ended');
    // The command that made the move is found in the command file.
    session.showMove(MOVES / 2);
    session.changedArea();
    session.view();
  });
}

/**
 * The check's warm-up, for the worker that checks: the made-up drawing
 * checked, its findings left unread.
 * @param {Core} core
 */
export function warmUpCheck(core) {
  inSessionOfItsOwn(core, (session, drawing) => {
    for (let check = 0; check < CHECKS; ++check) session.findingsOf(drawing, MOVES, 0);
  });
}

/**
 * Draws the warm-up's drawings, each when the page is idle (`whenIdle`),
 * until one fails or `pressed()` says a run has started meanwhile, which
 * then does what a warm-up would; then calls `done()`.
 * @param {Core} core
 * @param {{ whenIdle: (callback: () => void) => void, pressed: () => boolean, done: () => void }} page
 */
export function warmUpWhenIdle(core, { whenIdle, pressed, done }) {
  const next = (/** @type {number} */ left) => {
    let more = left > 1;
    try {
      if (pressed()) more = false;
      else warmUpDrawing(core);
    } catch {
      // Only the first press is slower.
      more = false;
    }
    if (more) whenIdle(() => next(left - 1));
    else done();
  };
  whenIdle(() => next(DRAWINGS));
}
