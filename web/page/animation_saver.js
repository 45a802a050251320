// @ts-check
// "Save animation": the editor's command file under the move limit, made
// into zelva-render --animate's file with the choices beside the button
// (format, range, pace, frame time, the turtle, a frame before the first
// move), the same bytes, by the core's own encoders in the animations'
// worker (animator.js), so that the page stays usable meanwhile. Its
// progress shows in progress#animation-progress, a Cancel button gives it
// up (nothing is saved), and the file is named after the example or file.

import { Cancelled } from './animator.js';
import { mebibytes } from './command_text.js';
import { downloadBlob } from './saving.js';

/** @typedef {import('./core.js').AnimationChoice} AnimationChoice */
/** @typedef {import('./animator.js').Animator} Animator */
/** @typedef {import('./animator.js').Progress} Progress */

/**
 * The controls of the animation's choices and progress.
 * @typedef {{
 *   save: HTMLButtonElement, cancel: HTMLButtonElement, format: HTMLSelectElement,
 *   from: HTMLInputElement, to: HTMLInputElement, fromShown: HTMLButtonElement, toShown: HTMLButtonElement,
 *   pace: HTMLSelectElement, paceCount: HTMLInputElement, frameTime: HTMLInputElement,
 *   turtle: HTMLInputElement, startFrame: HTMLInputElement,
 *   progress: HTMLProgressElement, status: HTMLElement,
 * }} AnimationControls
 */

/**
 * What the animation is made of: the editor's bytes, the move limit, the
 * name files of the text go by, and the move the timeline shows.
 * @typedef {{
 *   bytes: () => Uint8Array, moveLimit: () => number, name: () => string, shownMove: () => number | null,
 * }} AnimationSource
 */

const FORMATS = {
  gif: { ending: 'gif', type: 'image/gif', name: 'animated GIF' },
  apng: { ending: 'png', type: 'image/png', name: 'animated PNG' },
};

/**
 * A field's whole number; `empty` when it holds nothing.
 * @template E
 * @param {HTMLInputElement} input
 * @param {string} label the field's name, as the page shows it
 * @param {{ min: number, max?: number, empty: E }} bounds
 * @returns {number | E}
 */
function wholeNumber(input, label, { min, max = 2 ** 31 - 1, empty }) {
  const text = input.value.trim();
  if (text === '') return empty;
  const value = Number(text);
  if (!/^\d+$/.test(text) || value < min || value > max) {
    throw new Error(`${label}: ${text} is not a whole number from ${min} to ${max}`);
  }
  return value;
}

/**
 * A file's size in kibibytes or mebibytes, labelled so.
 * @param {number} bytes
 * @returns {string}
 */
function sizeText(bytes) {
  return bytes < 1024 * 1024 ? `${Math.max(1, Math.round(bytes / 1024))} KiB` : mebibytes(bytes);
}

export class AnimationSaver {
  /**
   * @param {{ animator: Animator, controls: AnimationControls, source: AnimationSource }} parts
   */
  constructor({ animator, controls, source }) {
    this.animator = animator;
    this.controls = controls;
    this.source = source;
    controls.save.addEventListener('click', () => this.save());
    controls.cancel.addEventListener('click', () => this.cancel());
    controls.fromShown.addEventListener('click', () => this.takeShownMove(controls.from));
    controls.toShown.addEventListener('click', () => this.takeShownMove(controls.to));
    this.showBusy(false);
  }

  /** @returns {AnimationChoice} the choices as the fields hold them; throws, naming the field, for one that is wrong */
  choice() {
    const { format, from, to, pace, paceCount, frameTime, turtle, startFrame } = this.controls;
    const count = wholeNumber(paceCount, pace.value === 'moves' ? 'Moves per frame' : 'Frames in all', { min: 1, empty: 0 });
    return {
      format: format.value === 'apng' ? 'apng' : 'gif',
      from: wholeNumber(from, 'From move', { min: 0, empty: 0 }),
      to: wholeNumber(to, 'To move', { min: 1, empty: null }),
      movesPerFrame: pace.value === 'moves' ? count : 0,
      frames: pace.value === 'moves' ? 0 : count,
      frameTime: wholeNumber(frameTime, 'Frame time', { min: 2, max: 65535, empty: 5 }),
      turtle: turtle.checked,
      startFrame: startFrame.checked,
    };
  }

  async save() {
    if (this.animator.busy) return;
    let choice;
    try {
      choice = this.choice();
    } catch (error) {
      this.say(`Not saved: ${/** @type {Error} */ (error).message}.`, { problem: true });
      return;
    }
    const format = FORMATS[choice.format];
    const name = `${this.source.name()}.${format.ending}`;
    this.showBusy(true);
    this.showProgress({ done: 0, total: 0, reducingColours: false });
    try {
      const file = await this.animator.make(this.source.bytes(), this.source.moveLimit(), choice,
        (progress) => this.showProgress(progress));
      downloadBlob(new Blob([/** @type {Uint8Array<ArrayBuffer>} */ (file)], { type: format.type }), name);
      this.say(`Saved ${name}, an ${format.name} of ${sizeText(file.length)}.`);
    } catch (error) {
      if (error instanceof Cancelled) this.say('Animation cancelled: nothing was saved.');
      else this.say(`Not saved: ${/** @type {Error} */ (error).message}.`, { problem: true });
    } finally {
      this.showBusy(false);
    }
  }

  cancel() {
    this.animator.cancel();
  }

  /** @param {HTMLInputElement} field */
  takeShownMove(field) {
    const move = this.source.shownMove();
    if (move !== null) field.value = String(move);
  }

  /** @param {boolean} busy */
  showBusy(busy) {
    const { save, cancel, progress } = this.controls;
    save.disabled = busy;
    cancel.hidden = !busy;
    progress.hidden = !busy;
    save.setAttribute('aria-busy', String(busy));
  }

  // The bar counts the frames; the status, a live region, changes only
  // as the work does, not at every frame.
  /** @param {Progress} progress */
  showProgress({ done, total, reducingColours }) {
    const { progress, status } = this.controls;
    if (total === 0) {
      // Before the frames are planned: the run is measured first.
      progress.removeAttribute('value');
      progress.removeAttribute('aria-valuetext');
      this.say('Making the animation: running through the run first…');
      return;
    }
    progress.max = total;
    progress.value = done;
    progress.setAttribute('aria-valuetext', `frame ${done} of ${total}`);
    const stage = reducingColours
      ? `Making the animation of ${total} frames again with 216 colours, as they hold over 255…`
      : `Making the animation of ${total} frames…`;
    if (status.textContent !== stage) this.say(stage);
  }

  /**
   * @param {string} text
   * @param {{ problem?: boolean }} [how]
   */
  say(text, { problem = false } = {}) {
    const { status } = this.controls;
    status.textContent = text;
    status.classList.toggle('problem', problem);
  }
}
