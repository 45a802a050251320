// @ts-check
// The status line #status: what the page says of its runs and files, and
// for scripts and tests, in its data, the figures of the run as the core
// has them between two advances (when a Clear or a save can come):
// data-moves, data-words, data-commands; data-runs, the runs the page's
// session has started; and data-run-ms, the time of a run played from its
// press to its end without a pause.

import { COMMANDS_PER_SECOND } from './speeds.js';

/** @typedef {import('./core.js').View} View */

export const NO_COMMAND = 'The text holds no command: a command ends with ")", as in f(100).';

/**
 * A count and its noun, "1 move" but "2 moves".
 * @param {number} count
 * @param {string} noun
 */
export function counted(count, noun) {
  return `${count} ${noun}${count === 1 ? '' : 's'}`;
}

export class StatusLine {
  /** @param {HTMLElement} element */
  constructor(element) {
    this.element = element;
    // Counts what was said, so that a word said once shown gives way to any
    // said meanwhile.
    this.said = 0;
  }

  /**
   * @param {string} text
   * @param {{ problem?: boolean }} [how] a problem is shown as one
   */
  say(text, { problem = false } = {}) {
    ++this.said;
    this.element.textContent = text;
    this.element.classList.toggle('problem', problem);
  }

  /**
   * Says `text` once the page has shown what it has just changed: after the
   * browser's next frame, in which the editor lays out a text taken in. A
   * press the learner makes on reading it then waits for none of that.
   * Anything said meanwhile stands instead.
   * @param {string} text
   * @param {{ problem?: boolean }} [how]
   */
  sayOnceShown(text, how) {
    const said = this.said;
    requestAnimationFrame(() => {
      const afterFrame = new MessageChannel();
      afterFrame.port1.onmessage = () => {
        if (this.said === said) this.say(text, how);
      };
      afterFrame.port2.postMessage(null);
    });
  }

  /**
   * @param {View} view
   * @param {number} runs
   */
  showFigures({ moves, words, commands }, runs) {
    Object.assign(this.element.dataset, { moves, words, commands, runs });
  }

  /** @param {number} runs */
  showRuns(runs) {
    this.element.dataset.runs = String(runs);
  }

  /** @param {string} speed the name of one of COMMANDS_PER_SECOND */
  playing(speed) {
    const rate = COMMANDS_PER_SECOND[speed];
    if (rate === Infinity) this.say('Drawing…');
    else this.say(`Playing, ${speed}: ${rate === 1 ? 'one command' : `${rate} commands`} a second…`);
  }

  /** @param {View} view */
  paused({ moves, words, commands }) {
    this.say(`Paused after ${counted(moves, 'move')}; ${words} of ${counted(commands, 'word')} read.`);
  }

  /**
   * @param {View} view
   * @param {{ failure: Error | null, ms: number | null }} end `ms`: the
   *   run's time, when it played from its press without a pause
   */
  ended({ moves, words, commands }, { failure, ms }) {
    if (ms === null) delete this.element.dataset.runMs;
    else this.element.dataset.runMs = ms.toFixed(1);
    if (failure) this.say(failure.message, { problem: true });
    else if (commands === 0) this.say(NO_COMMAND.replace(':', ', so nothing was drawn:'), { problem: true });
    else this.say(`${counted(moves, 'move')}; ${words} of ${counted(commands, 'word')} read${ms === null ? '' : `; ${(ms / 1000).toFixed(2)} s`}.`);
  }
}
