// @ts-check
// The timeline input#timeline: a slider from move 0 to the last move of the
// run that can be shown, standing at the move the run is at. Moved (by
// the pointer, its arrow keys, or a script that sets `value` and sends an
// `input` event), it shows the run as it stood after that move. Without a
// run, and after a Clear (which blanks the pictures the moves were drawn
// on), it is disabled, and its note says why. Every move it is set to is
// told as the event 'move', whose detail is the move.

export class TimelineControl extends EventTarget {
  /** @param {{ input: HTMLInputElement, output: HTMLElement, note: HTMLElement }} elements */
  constructor({ input, output, note }) {
    super();
    this.input = input;
    this.output = output;
    this.note = note;
    input.addEventListener('input', () => this.dispatchEvent(new CustomEvent('move', { detail: Number(input.value) })));
  }

  /** @param {import('./core.js').View} view */
  show(view) {
    const { input, output, note } = this;
    const last = view.lastShownMove;
    const usable = view.run !== 'none' && last !== null;
    input.disabled = !usable;
    if (!usable) {
      note.textContent = view.run === 'none'
        ? 'Draw or step to watch a run move by move.'
        : 'Clear blanked the pictures of this run\'s moves: the next run has a timeline again.';
      output.textContent = '';
      return;
    }
    note.textContent = '';
    input.max = String(last);
    input.value = String(view.moves);
    const text = `move ${view.moves} of ${last}`;
    output.textContent = text;
    input.setAttribute('aria-valuetext', text);
  }
}
