// The drawing run as the page plays it, as the window's run lets the window
// work between two moves. At the instant speed a task draws for a time
// budget and yields, the picture painted at the browser's next frame; at a
// paced speed each frame runs the commands whose time has come, one at a
// time, and shows the last one moving (command_motion.js). A run can be
// paused, stepped by a command or to the next forward move, and shown as it
// stood after any move it made, from where it goes on. Before every
// advance the move limit is read from its field, so a change counts from
// the next command on; Clear and saving come between two advances.
//
// The run's state: 'none' (no run yet), 'playing', 'paused' or 'ended'.

import { CommandMotion, turtleOf } from './command_motion.js';
import { commandMs, isInstant } from './speeds.js';

// Long enough that a task's overhead is small against its drawing, short
// enough that the page keeps its frame rate (60 a second leaves 16.7 ms).
export const BUDGET_MS = 10;
// The most commands a paced frame runs, however late it comes.
const MAX_COMMANDS_PER_FRAME = 50;

export class Player {
  // `picture` is the PictureView, `layer` the TurtleLayer; `readMoveLimit()`
  // reads the field, `readSpeed()` the speed's name; `shown(view)` follows
  // every change of what the page shows of the run, `stateChanged(state,
  // failure)` every change of its state.
  constructor({ core, picture, layer, readMoveLimit, readSpeed, shown, stateChanged }) {
    Object.assign(this, { core, picture, layer, readMoveLimit, readSpeed, shown, stateChanged });
    this.state = 'none';
    this.motion = null;
    // Each play or halt makes the tasks and frames of the one before stale.
    this.generation = 0;
    // A message to oneself is the quickest way back after the browser's turn
    // (a timeout would wait at least 4 ms once nested).
    this.channel = new MessageChannel();
    this.channel.port1.onmessage = ({ data }) => this.slice(data);
  }

  get playing() {
    return this.state === 'playing';
  }

  // Starts a run over the command file, playing or paused before its first
  // command; throws when normalization fails.
  start(bytes, { play = true } = {}) {
    this.halt();
    try {
      this.core.setMoveLimit(this.readMoveLimit());
      this.core.startRun(bytes);
    } catch (error) {
      // The run before is gone with the one that failed to start.
      this.picture.paintNow();
      this.setState('none');
      throw error;
    }
    this.picture.paintNow();
    if (!play) {
      this.setState('paused');
      return;
    }
    this.state = 'paused';
    this.play();
  }

  play() {
    if (this.state !== 'paused') return;
    this.setState('playing');
    this.next(++this.generation);
  }

  pause() {
    if (!this.playing) return;
    this.halt();
    this.picture.paintNow();
    this.setState('paused');
  }

  // One command (`toMove`: commands up to the next forward move).
  step({ toMove = false } = {}) {
    this.advance(() => {
      this.core.setMoveLimit(this.readMoveLimit());
      if (toMove) this.core.stepMove();
      else this.core.step();
    });
  }

  // The run as it stood right after move `moves`.
  showMove(moves) {
    this.advance(() => this.core.showMove(moves));
  }

  // Whatever is under way is shown as it ends: the move watched is
  // finished, its pixels on the picture.
  settle() {
    if (this.finishMotion()) this.refresh();
  }

  // True when a motion was under way.
  finishMotion() {
    if (!this.motion) return false;
    this.picture.releaseHeld();
    this.motion = null;
    return true;
  }

  // Shows the run as the core has it: the turtle at rest, and the rest
  // through shown().
  refresh() {
    const view = this.core.view();
    if (!this.motion) this.layer.show({ turtle: view.run === 'none' ? null : turtleOf(view), pen: view.pen });
    this.shown(view);
  }

  // ---- between advances

  halt() {
    ++this.generation;
    this.settle();
  }

  advance(act) {
    this.halt();
    try {
      act();
    } catch (error) {
      this.end(error);
      return;
    }
    this.picture.paintNow();
    this.setState(this.core.view().run === 'ended' ? 'ended' : 'paused');
  }

  end(failure = null) {
    this.halt();
    this.picture.paintNow();
    this.setState('ended', failure);
  }

  setState(state, failure = null) {
    this.state = state;
    this.stateChanged(state, failure);
  }

  next(generation) {
    if (isInstant(this.readSpeed())) this.channel.port2.postMessage(generation);
    else requestAnimationFrame((now) => this.frame(generation, now));
  }

  // ---- instant: a slice of moves per task

  slice(generation) {
    if (generation !== this.generation) return;
    if (!isInstant(this.readSpeed())) {
      this.next(generation);
      return;
    }
    let done = true;
    try {
      this.core.setMoveLimit(this.readMoveLimit());
      this.core.drawFor(BUDGET_MS);
      done = this.core.view().run === 'ended';
    } catch (error) {
      this.end(error);
      return;
    }
    if (done) {
      this.end();
      return;
    }
    this.picture.requestPaint();
    this.next(generation);
  }

  // ---- paced: the commands whose time has come, the last one moving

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
      if (ran > 0) this.shown(this.core.view());
    } else {
      this.refresh();
    }
    this.next(generation);
  }

  // Runs the next command and watches it from `start`; false when the run
  // has ended (or failed).
  startCommand(start, ms) {
    const before = this.core.view();
    let after;
    try {
      this.core.setMoveLimit(this.readMoveLimit());
      this.core.step();
      after = this.core.view();
    } catch (error) {
      this.end(error);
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
