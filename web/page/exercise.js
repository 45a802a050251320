// @ts-check
// An exercise opened from its link (exercise_link.js): its title and
// instructions shown as text, its target drawn faintly on a layer of its
// own over the picture (canvas#target, shown or hidden by
// input#show-target), and attempts graded against it by the core's session
// as zelva-grade grades them: the verdict in words (#verdict, its
// data-verdict in results.json's words and data-move the attempt's move of
// the first departure), and the pixels that differ on another layer
// (canvas#differences) with their legend. Neither layer is the picture: a
// saved picture, the work file and the pixels the tests compare know
// nothing of them.

import { lineLists } from './line_lists.js';

/** @typedef {import('./core.js').CoreSession} CoreSession */
/** @typedef {import('./core.js').Grade} Grade */
/** @typedef {import('./exercise_link.js').Exercise} ExerciseLink */

/**
 * @typedef {{
 *   section: HTMLElement, title: HTMLElement, instructions: HTMLElement, showTarget: HTMLInputElement,
 *   verdict: HTMLElement, lines: HTMLElement, legend: HTMLElement, target: HTMLCanvasElement,
 *   differences: HTMLCanvasElement,
 * }} ExerciseElements
 */

/** @param {number} count */
const pixels = (count) => `${count} ${count === 1 ? 'pixel' : 'pixels'}`;

/**
 * The grade in words, as the page says it.
 * @param {Grade} grade
 * @param {{ departure: string, tolerance: number }} words the core's
 *   departure in words (or why the attempt failed), and the tolerance
 * @returns {string}
 */
export function verdictText(grade, { departure, tolerance }) {
  const total = grade.missing + grade.extra + grade.wrongColour;
  const where = grade.line === null ? '' : ` (line ${grade.line}, column ${grade.column})`;
  const ink = `Missing ink: ${pixels(grade.missing)}; extra ink: ${pixels(grade.extra)}; `
    + `wrong colour: ${pixels(grade.wrongColour)}.`;
  switch (grade.verdict) {
  case 'same-picture': return 'Same picture as the target: every pixel is the same.';
  case 'same-lines':
    return `Same lines as the target, drawn another way: the pictures differ in ${pixels(total)}.`;
  case 'close':
    return `Close to the target: ${pixels(total)} differ, at most ${tolerance} allowed.\n`
      + `It first departs from the target ${departure}${where}.\n${ink}`;
  case 'differs': return `Differs from the target ${departure}${where}.\n${ink}`;
  default: return `Not compared: ${departure}`;
  }
}

export class Exercise {
  /**
   * @param {CoreSession} session the page's, which keeps the target
   * @param {ExerciseElements} elements
   */
  constructor(session, elements) {
    this.session = session;
    this.elements = elements;
    /** @type {ExerciseLink | null} */
    this.opened = null;
    // Whether the differences of the last comparison are shown: until the
    // picture they were of goes.
    this.showingDifferences = false;
    elements.showTarget.addEventListener('change', () => this.showLayers());
  }

  get tolerance() {
    return this.opened?.tolerance ?? 0;
  }

  /**
   * Opens the exercise: its target in the session, on its layer, and its
   * words; throws for a target the core cannot replay.
   * @param {ExerciseLink} exercise
   */
  open(exercise) {
    const { session, elements } = this;
    session.setTarget(exercise.trace);
    this.opened = exercise;
    elements.title.textContent = exercise.title || '(untitled)';
    elements.instructions.textContent = exercise.instructions;
    paint(elements.target, session.gradingPicture('targetInk'));
    elements.section.hidden = false;
    this.forgetComparison();
  }

  /**
   * Grades the command file against the target and says how it went; the
   * differences go on their layer when some pixel differs.
   * @param {Uint8Array} bytes
   * @param {number} moveLimit
   * @returns {Grade}
   */
  compare(bytes, moveLimit) {
    const { session, elements, tolerance } = this;
    session.forgetGrades();
    const grade = session.grade('attempt', bytes, { moveLimit, tolerance });
    const departure = session.departureText();
    elements.verdict.textContent = verdictText(grade, { departure, tolerance });
    elements.verdict.dataset.verdict = grade.verdict;
    elements.verdict.dataset.move = grade.move === null ? '' : String(grade.move);
    elements.lines.replaceChildren(...(grade.verdict === 'failed' ? [] : lineLists(grade, session.differingLines())));
    const differs = grade.verdict === 'differs' || grade.verdict === 'close';
    if (differs) paint(elements.differences, session.gradingPicture('differenceInk'));
    this.showingDifferences = differs;
    this.showLayers();
    return grade;
  }

  // The differences shown go: the picture they were of is gone.
  forgetComparison() {
    this.showingDifferences = false;
    this.showLayers();
  }

  showLayers() {
    const { elements, opened } = this;
    elements.target.hidden = !opened || !elements.showTarget.checked;
    elements.differences.hidden = !this.showingDifferences;
    elements.legend.hidden = !this.showingDifferences;
    elements.lines.hidden = !this.showingDifferences;
  }
}

/**
 * @param {HTMLCanvasElement} canvas
 * @param {ImageData} image
 */
function paint(canvas, image) {
  /** @type {CanvasRenderingContext2D} */ (canvas.getContext('2d')).putImageData(image, 0, 0);
}
