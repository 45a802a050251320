// A drawing run made a slice at a time between the browser's own work, as
// the window's run lets the window work between two moves. Each task draws
// for a time budget and then yields; the picture is painted at the browser's
// next frame. Before every task the move limit is read from its field, so a
// change counts from the next command on; Clear and saving run between two
// tasks.

// Long enough that a task's overhead is small against its drawing, short
// enough that the page keeps its frame rate (60 a second leaves 16.7 ms).
export const BUDGET_MS = 10;

export class Runner {
  // `readMoveLimit()` reads the field; `changed()` asks for a paint;
  // `ended(error)` comes once, after the last task.
  constructor({ core, readMoveLimit, changed, ended }) {
    this.core = core;
    this.readMoveLimit = readMoveLimit;
    this.changed = changed;
    this.ended = ended;
    this.running = false;
    // A message to oneself is the quickest way back after the browser's turn
    // (a timeout would wait at least 4 ms once nested).
    this.channel = new MessageChannel();
    this.channel.port1.onmessage = () => this.step();
  }

  // Starts a run over the command file; throws when normalization fails.
  start(bytes) {
    this.core.startRun(bytes, this.readMoveLimit());
    this.running = true;
    this.channel.port2.postMessage(null);
  }

  step() {
    let done = true;
    let failure = null;
    try {
      this.core.setMoveLimit(this.readMoveLimit());
      done = this.core.drawFor(BUDGET_MS);
    } catch (error) {
      failure = error;
    }
    this.changed();
    if (!done) {
      this.channel.port2.postMessage(null);
      return;
    }
    this.running = false;
    this.ended(failure);
  }
}
