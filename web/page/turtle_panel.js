// @ts-check
// The panel #turtle-state: where the run stands, as --trace would print it
// at that point, and the command just run with what the check says of how
// its numbers were read. For scripts and tests it keeps the figures in its
// data: data-x, data-y (turtle coordinates), data-heading (as given),
// data-moves, data-words, data-pen ("solid 3 0x004639E6", --trace's words)
// and data-from, data-to (the highlighted command's bytes in the command
// file; absent when no command is highlighted).

import { pictureX, pictureY } from './command_motion.js';
import { cssColour } from './turtle_shape.js';

// A command's text longer than this is shown cut.
const SHOWN_COMMAND_CHARACTERS = 60;

/** @typedef {import('./core.js').View} View */
/**
 * The command highlighted: its text in the editor, where it starts, and
 * the findings marked within it, as the list shows them.
 * @typedef {{ text: string, line: number, column: number, findings: string[] }} Highlighted
 */

const hex8 = (/** @type {number} */ colour) => `0x${colour.toString(16).toUpperCase().padStart(8, '0')}`;
const modulo360 = (/** @type {number} */ heading) => ((heading % 360) + 360) % 360;

export class TurtlePanel {
  /** @param {HTMLElement} element #turtle-state, its parts found by their data-field */
  constructor(element) {
    this.element = element;
    /** @type {Record<string, HTMLElement>} */
    this.fields = {};
    for (const field of element.querySelectorAll('[data-field]')) {
      if (field instanceof HTMLElement && field.dataset.field) this.fields[field.dataset.field] = field;
    }
  }

  /**
   * @param {View} view
   * @param {number} moveLimit the limit the run reads
   * @param {Highlighted | null} command when a command is highlighted
   */
  show(view, moveLimit, command) {
    const { element, fields } = this;
    const { pen } = view;
    const penWords = `${pen.solid ? 'solid' : 'clear'} ${pen.width} ${hex8(pen.colour)}`;
    Object.assign(element.dataset, {
      x: view.x, y: view.y, heading: view.heading, moves: view.moves, words: view.words, pen: penWords,
    });
    if (view.run === 'none') {
      fields.turtle.textContent = 'no run yet';
    } else {
      fields.turtle.textContent = `x ${view.x}, y ${view.y}`;
    }
    fields.point.textContent = `(${pictureX(view.x)}, ${pictureY(view.y)})`;
    // Before any run, how one starts: the figure alone would read as a bearing.
    fields.heading.textContent = view.run === 'none'
      ? 'a run starts facing up' : `${view.heading} (${modulo360(view.heading)} mod 360)`;
    fields.pen.textContent = `${pen.solid ? 'solid' : 'clear (draws nothing)'}, width ${pen.width}`;
    fields.swatch.style.backgroundColor = cssColour(pen.colour);
    fields.colour.textContent = `${pen.colour & 0xff}, ${(pen.colour >>> 8) & 0xff}, ${(pen.colour >>> 16) & 0xff}`;
    fields.moves.textContent = `${view.moves} of the limit ${moveLimit}`;
    fields.words.textContent = `${view.words} of ${view.commands}`;
    this.showCommand(view, command);
  }

  /**
   * @param {View} view
   * @param {Highlighted | null} command
   */
  showCommand(view, command) {
    const { element, fields } = this;
    if (!command || !view.command) {
      delete element.dataset.from;
      delete element.dataset.to;
      fields.command.textContent = '';
      fields.where.textContent = view.command ? 'edited away since the run started' : '—';
      fields.reading.replaceChildren();
      fields.readingHeading.hidden = true;
      return;
    }
    element.dataset.from = String(view.command.from);
    element.dataset.to = String(view.command.to);
    const text = command.text.length > SHOWN_COMMAND_CHARACTERS
      ? `${command.text.slice(0, SHOWN_COMMAND_CHARACTERS)}…` : command.text;
    const again = view.command.wordRead ? '' : '; taken again, as the input has ended';
    fields.command.textContent = text.replace(/\s+/g, ' ');
    fields.where.textContent = `at ${command.line}:${command.column}${again}`;
    fields.reading.replaceChildren(...command.findings.map((finding) => {
      const item = document.createElement('li');
      item.textContent = finding;
      return item;
    }));
    fields.readingHeading.hidden = command.findings.length === 0;
  }
}
