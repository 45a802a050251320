// @ts-check
// The move-limit field "Pocet tahu:": a text box with the window's spin
// field's rules (move_limit.js). Typed characters other than digits, signs
// and the decimal separator are dropped; the arrow keys and the two buttons
// step, a held button repeating after 400 ms every 100 ms; the text is read,
// and so turned into "0" when it is no number, when the run asks for the
// limit, when the field loses the focus, and before a step. A change made
// by a step or by leaving the field is told as the event 'change'.

import { acceptsTyped, readMoveLimit, stepMoveLimit } from './move_limit.js';

const REPEAT_DELAY_MS = 400;
const REPEAT_INTERVAL_MS = 100;

export class MoveLimitField extends EventTarget {
  /** @param {{ input: HTMLInputElement, up: HTMLButtonElement, down: HTMLButtonElement }} elements */
  constructor({ input, up, down }) {
    super();
    this.input = input;
    this.decimalSeparator = (1.5).toLocaleString().charAt(1);
    input.addEventListener('keydown', (event) => this.keyDown(event));
    input.addEventListener('beforeinput', (event) => {
      if (event.inputType === 'insertText' && event.data && !acceptsTyped(event.data, this.decimalSeparator)) {
        event.preventDefault();
      }
    });
    input.addEventListener('blur', () => {
      this.read();
      this.changed();
    });
    this.wireButton(up, 1);
    this.wireButton(down, -1);
  }

  // The value, replacing text that is no number with "0".
  read() {
    const { value, text } = readMoveLimit(this.input.value);
    if (text !== this.input.value) this.input.value = text;
    return value;
  }

  // The value the text would read as, leaving the text alone.
  peek() {
    return readMoveLimit(this.input.value).value;
  }

  text() {
    return this.input.value;
  }

  /** @param {string} text */
  set(text) {
    this.input.value = text;
  }

  /** @param {number} by +1 or -1 */
  step(by) {
    this.input.value = stepMoveLimit(this.input.value, by);
    this.changed();
  }

  changed() {
    this.dispatchEvent(new Event('change'));
  }

  /** @param {KeyboardEvent} event */
  keyDown(event) {
    if (event.key === 'ArrowUp' || event.key === 'ArrowDown') {
      event.preventDefault();
      this.step(event.key === 'ArrowUp' ? 1 : -1);
    } else if (event.key === 'Enter') {
      // Enter starts no run.
      event.preventDefault();
    }
  }

  // A click steps once; held, the button repeats while the pointer stays on it.
  /**
   * @param {HTMLButtonElement} button
   * @param {number} by
   */
  wireButton(button, by) {
    /** @type {ReturnType<typeof setTimeout> | undefined} */
    let delay;
    /** @type {ReturnType<typeof setInterval> | undefined} */
    let repeat;
    const stop = () => {
      clearTimeout(delay);
      clearInterval(repeat);
    };
    button.addEventListener('pointerdown', (event) => {
      // The button never keeps the focus: it goes to the text.
      event.preventDefault();
      this.input.focus();
      stop();
      delay = setTimeout(() => {
        repeat = setInterval(() => this.step(by), REPEAT_INTERVAL_MS);
      }, REPEAT_DELAY_MS);
    });
    button.addEventListener('pointerup', stop);
    button.addEventListener('pointerleave', stop);
    button.addEventListener('pointercancel', stop);
    button.addEventListener('click', () => this.step(by));
  }
}
