// @ts-check
// The drawing run as the page plays it, as the window's run lets the window
// work between two moves. At the instant speed a task draws for a time
// budget and yields, the picture painted at the browser's next frame; at a
// paced speed each frame runs the commands whose time has come, one at a
// time, and shows the last one moving (command_motion.js). A run can be
// paused, stepped by a command or to the next forward move, and shown as it
// stood after any move it made, from where it goes on. Every advance reads
// the move limit from its field first, so a change counts from the next
// command; Clear and saving come between two advances. What the run's state
// is, the RunState says: the player changes it.

import { CommandMotion, turtleOf } from './command_motion.js';
import { commandMs, isInstant } from './speeds.js';

/** @typedef {import('./core.js').CoreSession} CoreSession */
/** @typedef {import('./run_state.js').RunState} RunState */
/** @typedef {import('./picture_view.js').PictureView} PictureView */
/** @typedef {import('./turtle_layer.js').TurtleLayer} TurtleLayer */

// Long enough that a task's overhead is small against its drawing, short
// enough that the page keeps its frame rate (60 a second leaves 16.7 ms).
const SLICE_MS = 10;
// The most commands a paced frame runs, however late it comes.
const MAX_COMMANDS_PER_FRAME = 50;

export class Player {
  /**
   * @param {{
   *   session: CoreSession, state: RunState, picture: PictureView, layer: TurtleLayer,
   *   readMoveLimit: () => number, readSpeed: () => string,
   * }} parts
   * `readMoveLimit()` reads the field, `readSpeed()` the speed's name.
   */
  constructor({ session, state, picture, layer, readMoveLimit, readSpeed }) {
    this.session = session;
    this.state = state;
    this.picture = picture;
    this.layer = layer;
    this.readMoveLimit = readMoveLimit;
    this.readSpeed = readSpeed;
    /** @type {CommandMotion | null} */
    this.motion = null;
    // Each play or halt makes the tasks and frames of the one before stale.
    this.generation = 0;
    // A message to oneself is the quickest way back after the browser's turn
    // (a timeout would wait at least 4 ms once nested).
    this.channel = new MessageChannel();
    this.channel.port1.onmessage = ({ data }) => this.slice(data);
    state.addEventListener('view', () => this.showTurtleAtRest());
  }

  get playing() {
    return this.state.playing;
  }

  /**
   * Starts a run over the command file, playing or paused before its first
   * command; throws when normalization fails, the run before gone too.
   * @param {Uint8Array} bytes
   * @param {{ play: boolean }} how
   */
  start(bytes, { play }) {
    this.halt();
    try {
      this.drive(() => this.session.startRun(bytes));
    } catch (error) {
      this.picture.paintNow();
      this.state.settle({ playing: false });
      throw error;
    }
    this.picture.paintNow();
    this.state.settle({ playing: play });
    if (play) this.next(++this.generation);
  }

  /**
   * Starts a run over the command file and draws it to its end at once, as
   * a comparison and a link to a moment show it; throws as start() does.
   * @param {Uint8Array} bytes
   */
  runThrough(bytes) {
    this.start(bytes, { play: false });
    this.advance(() => {
      do this.drive(() => this.session.drawFor(SLICE_MS));
      while (this.state.read().run !== 'ended');
    });
  }

  play() {
    if (this.state.phase !== 'paused') return;
    this.state.settle({ playing: true });
    this.next(++this.generation);
  }

  pause() {
    if (!this.playing) return;
    this.halt();
    this.picture.paintNow();
    this.state.settle({ playing: false });
  }

  /**
   * One command, or with `toMove` the commands up to the next forward move.
   * @param {{ toMove: boolean }} how
   */
  step({ toMove }) {
    this.advance(() => this.drive(() => (toMove ? this.session.stepMove() : this.session.step())));
  }

  /**
   * The run as it stood right after move `moves`.
   * @param {number} moves
   */
  showMove(moves) {
    this.advance(() => this.session.showMove(moves));
  }

  // Whatever is under way is shown as it ends: the move watched is
  // finished, its pixels on the picture.
  settle() {
    if (this.finishMotion()) this.state.refresh();
  }

  // ---- between advances

  /**
   * Every advance goes through here: the limit the field reads now is the
   * one the run counts with from its next command.
   * @param {() => void} act
   */
  drive(act) {
    this.session.setMoveLimit(this.readMoveLimit());
    act();
  }

  /** @returns {boolean} whether a motion was under way */
  finishMotion() {
    if (!this.motion) return false;
    this.picture.releaseHeld();
    this.motion = null;
    return true;
  }

  showTurtleAtRest() {
    if (this.motion) return;
    const { view } = this.state;
    this.layer.show({ turtle: view.run === 'none' ? null : turtleOf(view), pen: view.pen });
  }

  halt() {
    ++this.generation;
    this.settle();
  }

  /** @param {() => void} act */
  advance(act) {
    this.halt();
    try {
      act();
    } catch (error) {
      this.end(/** @type {Error} */ (error));
      return;
    }
    this.picture.paintNow();
    this.state.settle({ playing: false });
  }

  /** @param {Error | null} failure */
  end(failure = null) {
    this.halt();
    this.picture.paintNow();
    this.state.settle({ playing: false, failure });
  }

  /** @param {number} generation */
  next(generation) {
    if (isInstant(this.readSpeed())) this.channel.port2.postMessage(generation);
    else requestAnimationFrame((now) => this.frame(generation, now));
  }

  // ---- instant: a slice of moves per task

  /** @param {number} generation */
  slice(generation) {
    if (generation !== this.generation) return;
    if (!isInstant(this.readSpeed())) {
      this.next(generation);
      return;
    }
    let ended = true;
    try {
      this.drive(() => this.session.drawFor(SLICE_MS));
      ended = this.state.read().run === 'ended';
    } catch (error) {
      this.end(/** @type {Error} */ (error));
      return;
    }
    if (ended) {
      this.end();
      return;
    }
    this.picture.requestPaint();
    this.next(generation);
  }

  // ---- paced: the commands whose time has come, the last one moving

  /**
   * @param {number} generation
   * @param {number} now
   */
  frame(generation, now) {
    if (generation !== this.generation) return;
    const speed = this.readSpeed();
    if (isInstant(speed)) {
      this.settle();
      this.next(generation);
      return;
    }
    const ms = commandMs(speed);
    let ran = 0;
    for (; !this.motion || now >= this.motion.end; ++ran) {
      // A late frame catches up by one command at most.
      const start = this.motion ? Math.max(this.motion.end, now - ms) : now;
      this.finishMotion();
      if (ran === MAX_COMMANDS_PER_FRAME) break;
      if (!this.startCommand(start, ms)) return;
    }
    if (this.motion) {
      this.layer.show(this.motion.at(now));
      // The core stands still while a command moves: the rest of the page
      // changes only when one starts.
      if (ran > 0) this.state.refresh();
    } else {
      this.state.refresh();
    }
    this.next(generation);
  }

  /**
   * Runs the next command and watches it from `start`.
   * @param {number} start
   * @param {number} ms
   * @returns {boolean} false when the run has ended (or failed)
   */
  startCommand(start, ms) {
    const before = this.state.read();
    let after;
    try {
      this.drive(() => this.session.step());
      after = this.state.read();
    } catch (error) {
      this.end(/** @type {Error} */ (error));
      return false;
    }
    // Every command reads a word.
    if (after.words === before.words) {
      this.end();
      return false;
    }
    const reveal = after.moves !== before.moves ? this.picture.holdChange() : null;
    this.motion = new CommandMotion({ before, after, reveal, start, ms });
    return true;
  }
}
