// @ts-check
// "Make an exercise": the editor's text as the target of an exercise whose
// link (exercise_link.js) goes in input#exercise-link, with the title,
// instructions, tolerance and starter the teacher typed. The link holds the
// target's drawing under the move limit, never its commands.

import { MAX_TOLERANCE, exerciseFields } from './exercise_link.js';
import { fragmentFor } from './share_link.js';

/** @typedef {import('./core.js').CoreSession} CoreSession */

/**
 * @typedef {{
 *   title: HTMLInputElement, instructions: HTMLTextAreaElement, tolerance: HTMLInputElement,
 *   starter: HTMLTextAreaElement, link: HTMLInputElement, note: HTMLElement,
 * }} MakerElements
 */

export class ExerciseMaker {
  /**
   * @param {CoreSession} session
   * @param {MakerElements} elements
   */
  constructor(session, elements) {
    this.session = session;
    this.elements = elements;
  }

  /**
   * Makes the link of the exercise whose target is `bytes` under the move
   * limit; says why when there is none.
   * @param {{ bytes: Uint8Array<ArrayBuffer>, moveLimit: number, limitText: string, base: string }} target
   *   the command file, the move limit and its text, and the page's address before its fragment
   */
  async make({ bytes, moveLimit, limitText, base }) {
    const { title, instructions, tolerance, starter, link, note } = this.elements;
    link.value = '';
    const allowed = Number(tolerance.value || '0');
    if (!Number.isInteger(allowed) || allowed < 0 || allowed > MAX_TOLERANCE) {
      note.textContent = `The tolerance is a count of pixels from 0 to ${MAX_TOLERANCE}.`;
      return;
    }
    let trace;
    try {
      trace = this.session.trace(bytes, moveLimit);
    } catch (error) {
      note.textContent = `No exercise: the target could not be drawn: ${/** @type {Error} */ (error).message}`;
      return;
    }
    const fields = await exerciseFields({
      trace, title: title.value, instructions: instructions.value, tolerance: allowed,
    });
    const starterBytes = new TextEncoder().encode(starter.value);
    const fragment = fields && await fragmentFor({
      bytes: starterBytes.length > 0 ? starterBytes : null, example: '', limitText, kept: fields,
    });
    if (!fragment) {
      note.textContent = 'The target draws too many lines for a link.';
      return;
    }
    link.value = base + fragment;
    note.textContent = 'The link opens the exercise: send it to the learners.';
  }
}
