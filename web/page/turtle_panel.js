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

const hex8 = (colour) => `0x${colour.toString(16).toUpperCase().padStart(8, '0')}`;
const modulo360 = (heading) => ((heading % 360) + 360) % 360;

export class TurtlePanel {
  // `element` is #turtle-state; its parts are found by their data-field.
  constructor(element) {
    this.element = element;
    this.fields = {};
    for (const field of element.querySelectorAll('[data-field]')) this.fields[field.dataset.field] = field;
  }

  // `view` is the core's; `moveLimit` the limit the run reads; `command`,
  // when a command is highlighted, { text, line, column, findings }.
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
    fields.heading.textContent = `${view.heading} (${modulo360(view.heading)} mod 360)`;
    fields.pen.textContent = `${pen.solid ? 'solid' : 'clear (draws nothing)'}, width ${pen.width}`;
    fields.swatch.style.backgroundColor = cssColour(pen.colour);
    fields.colour.textContent = `${pen.colour & 0xff}, ${(pen.colour >>> 8) & 0xff}, ${(pen.colour >>> 16) & 0xff}`;
    fields.moves.textContent = `${view.moves} of the limit ${moveLimit}`;
    fields.words.textContent = `${view.words} of ${view.commands}`;
    this.showCommand(view, command);
  }

  showCommand(view, command) {
    const { element, fields } = this;
    if (!command) {
      delete element.dataset.from;
      delete element.dataset.to;
      fields.command.textContent = '';
      fields.where.textContent = view.command ? 'edited away since the run started' : '—';
      fields.reading.replaceChildren();
      fields.readingHeading.hidden = true;
      return;
    }
    element.dataset.from = view.command.from;
    element.dataset.to = view.command.to;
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
