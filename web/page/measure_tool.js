// @ts-check
// Measuring on the picture (#measure): from a first point to a second, the
// distance in pixels, the heading of the line as the language counts it
// (degrees clockwise from +x, 90 down), and the commands that take the
// turtle from the first point, facing as it faces now, to the second, as
// the core finds them: a turn and a forward move, and a second pair where
// whole degrees land more than a pixel off. #measure's text is the
// commands, ready to copy; its data: data-distance and data-heading (two
// decimals), data-miss (how far the commands land from the point).

/** @typedef {import('./picture_point.js').PicturePoint} PicturePoint */
/** @typedef {import('./core.js').Way} Way */

/** @param {{ turn: number, length: number }} pair */
const commandsOf = ({ turn, length }) => `${turn < 0 ? 'l' : 'r'}(${Math.abs(turn)}) f(${length})`;

export class MeasureTool {
  /**
   * @param {{ output: HTMLElement, note: HTMLElement, copy: HTMLButtonElement }} elements
   * @param {(from: PicturePoint, to: PicturePoint) => { way: Way, heading: number }} findWay
   */
  constructor({ output, note, copy }, findWay) {
    this.output = output;
    this.note = note;
    this.copy = copy;
    this.findWay = findWay;
    copy.disabled = true;
    copy.addEventListener('click', () => {
      navigator.clipboard?.writeText(output.textContent ?? '').catch(() => {});
    });
  }

  /** @param {PicturePoint} from the first point, the second to come */
  started(from) {
    this.note.textContent = `From x ${from.x}, y ${from.y}: the second point next.`;
  }

  /**
   * @param {PicturePoint} from
   * @param {PicturePoint} to
   */
  measure(from, to) {
    const { way, heading: facing } = this.findWay(from, to);
    const distance = Math.hypot(to.x - from.x, to.y - from.y);
    const heading = ((Math.atan2(to.y - from.y, to.x - from.x) * 180) / Math.PI + 360) % 360;
    const miss = Math.hypot(way.lands.x - to.x, way.lands.y - to.y);
    const commands = [way.first, ...(way.second ? [way.second] : [])].map(commandsOf).join(' ');
    Object.assign(this.output.dataset, {
      distance: distance.toFixed(2), heading: heading.toFixed(2), miss: miss.toFixed(2),
    });
    this.output.textContent = commands;
    this.copy.disabled = false;
    const landing = miss === 0 ? 'they land on it' : `they land ${miss.toFixed(2)} pixels from it`;
    this.note.textContent = `From x ${from.x}, y ${from.y} to x ${to.x}, y ${to.y}: ${distance.toFixed(2)} pixels, `
      + `heading ${heading.toFixed(2)}. From the first point facing ${facing}, ${landing}:`;
  }
}
