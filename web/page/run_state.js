// @ts-check
// The run's state, held in one place: where the core's session says the run
// stands (its view), whether the page plays it, and the error that broke it
// off, if one did. The player changes it; the page, the panel, the timeline
// and the page's data-* face read it and are told of every change:
//   'view'   the view was read anew: after a paint, a step, a move shown
//   'phase'  the run's phase, as it stands after a start, a play, a pause, a
//            step or the run's end: 'none' (no run yet, or the last failed
//            to start), 'playing', 'paused' or 'ended' (ended or failed)

/** @typedef {import('./core.js').CoreSession} CoreSession */
/** @typedef {import('./core.js').View} View */
/** @typedef {'none' | 'playing' | 'paused' | 'ended'} Phase */

export class RunState extends EventTarget {
  /** @param {CoreSession} session */
  constructor(session) {
    super();
    this.session = session;
    this.view = session.view();
    this.playing = false;
    /** @type {Error | null} */
    this.failure = null;
  }

  /** @returns {Phase} */
  get phase() {
    const { run } = this.view;
    if (run === 'none') return 'none';
    if (run === 'ended' || this.failure) return 'ended';
    return this.playing ? 'playing' : 'paused';
  }

  /**
   * Reads the view anew from the session, for the player to see where the
   * run has got to; the others are told at the next refresh().
   * @returns {View}
   */
  read() {
    this.view = this.session.view();
    return this.view;
  }

  /** Reads the view anew and tells the others. */
  refresh() {
    this.read();
    this.dispatchEvent(new Event('view'));
  }

  /**
   * The page plays the run or not; `failure` is the error that broke the
   * run off. The view is read anew, and the others told of both.
   * @param {{ playing: boolean, failure?: Error | null }} change
   */
  settle({ playing, failure = null }) {
    this.refresh();
    this.playing = playing && this.view.run === 'running';
    this.failure = failure;
    this.dispatchEvent(new Event('phase'));
  }
}
