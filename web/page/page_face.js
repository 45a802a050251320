// @ts-check
// The page's face for scripts and tests on <html>, read from the run's
// state: data-state, "loading" until the page has started (the page's
// HTML), then "running" while a run plays and "idle" otherwise, or
// "failed" when the page could not start (main.js); data-run, the run's phase once a
// run has been started ("none", "playing", "paused", "ended"); and
// data-core, "warm" once the warm-up is done (warm_up.js).

/** @typedef {import('./run_state.js').RunState} RunState */

export class PageFace {
  /**
   * @param {HTMLElement} root
   * @param {RunState} state
   */
  constructor(root, state) {
    this.root = root;
    this.state = state;
    state.addEventListener('phase', () => {
      root.dataset.run = state.phase;
      this.showState();
    });
  }

  // The page has started: idle unless a run plays.
  ready() {
    this.showState();
  }

  warm() {
    this.root.dataset.core = 'warm';
  }

  showState() {
    this.root.dataset.state = this.state.playing ? 'running' : 'idle';
  }
}
