// @ts-check
// Grading a class on the page: a folder of attempts (its *.txt files, not
// those of folders inside it) or files chosen one by one, graded against
// the open exercise's target in a worker of their own (grade_worker.js) so
// that the page stays usable, a progress bar meanwhile; each attempt a row
// of the table zelva-grade's report has (the verdict, the first departure
// with its command, the pixels that differ, the check's findings, and
// thumbnails of the attempt's picture and of its differences), then
// results.csv and results.json to download, zelva-grade's own.

import { lineLists } from './line_lists.js';
import { downloadBlob } from './saving.js';

/** @typedef {import('./grade_worker.js').GradedRow} GradedRow */

/**
 * @typedef {{
 *   progress: HTMLProgressElement, status: HTMLElement, section: HTMLElement, rows: HTMLElement,
 *   csv: HTMLButtonElement, json: HTMLButtonElement,
 * }} GradingElements
 */

// Words for results.json's verdicts, as zelva-grade prints them.
const VERDICT_WORDS = {
  'same-picture': 'same picture', 'same-lines': 'same lines', close: 'close', differs: 'differs', failed: 'failed',
};

/**
 * The attempts among files chosen: of a folder (each file's
 * webkitRelativePath names it), the *.txt files right in it; of files
 * chosen one by one, all. In the order of their names, as zelva-grade
 * takes them.
 * @param {File[]} files
 * @returns {{ file: File, name: string }[]}
 */
export function attemptsOf(files) {
  const named = files.map((file) => ({ file, name: file.webkitRelativePath || file.name }));
  const inFolder = named.filter(({ name }) => name.includes('/'));
  const attempts = inFolder.length === 0 ? named
    : inFolder.filter(({ name }) => name.split('/').length === 2 && name.endsWith('.txt'));
  return attempts.sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0));
}

export class FolderGrading {
  /** @param {GradingElements} elements */
  constructor(elements) {
    this.elements = elements;
    /** @type {Worker | null} */
    this.worker = null;
    this.results = { json: '', csv: '' };
    elements.csv.addEventListener('click', () => this.download('csv'));
    elements.json.addEventListener('click', () => this.download('json'));
  }

  /**
   * Grades the attempts among `files` against the target of `trace`;
   * a grading under way gives way.
   * @param {File[]} files
   * @param {{ trace: Uint8Array, tolerance: number, moveLimit: number }} exercise
   */
  async grade(files, { trace, tolerance, moveLimit }) {
    const { progress, status, section, rows, csv, json } = this.elements;
    this.worker?.terminate();
    const attempts = attemptsOf(files);
    rows.replaceChildren();
    csv.disabled = json.disabled = true;
    section.hidden = false;
    if (attempts.length === 0) {
      progress.hidden = true;
      status.textContent = 'No attempt to grade: a folder\'s attempts are its .txt files.';
      return;
    }
    progress.max = attempts.length;
    progress.value = 0;
    progress.hidden = false;
    status.textContent = `Grading ${attempts.length} attempts…`;
    const sent = await Promise.all(attempts.map(async ({ file, name }) => ({
      name, size: file.size, bytes: file.size > 16 * 1024 * 1024 ? null : new Uint8Array(await file.arrayBuffer()),
    })));
    const worker = new Worker('grade_worker.js', { type: 'module' });
    this.worker = worker;
    worker.onmessage = ({ data }) => {
      if (data.error !== undefined) {
        status.textContent = `Not graded: ${data.error}`;
        progress.hidden = true;
      } else if (data.row) {
        rows.append(rowOf(data.row));
        progress.value = data.done;
        status.textContent = `Graded ${data.done} of ${data.total} attempts…`;
      } else {
        this.results = { json: data.json, csv: data.csv };
        csv.disabled = json.disabled = false;
        progress.hidden = true;
        status.textContent = `Graded ${attempts.length} attempts.`;
        worker.terminate();
        this.worker = null;
      }
    };
    worker.postMessage({ trace, tolerance, moveLimit, files: sent });
  }

  /** @param {'csv' | 'json'} format */
  download(format) {
    const type = format === 'csv' ? 'text/csv' : 'application/json';
    downloadBlob(new Blob([this.results[format]], { type }), `results.${format}`);
  }
}

/**
 * A row of the table, as zelva-grade's report has it.
 * @param {GradedRow} row
 */
function rowOf({ name, grade, departure, lines, findings, findingCount, picture, differences }) {
  const tr = document.createElement('tr');
  tr.dataset.verdict = grade.verdict;
  const cell = (/** @type {string} */ text, header = false) => {
    const td = document.createElement(header ? 'th' : 'td');
    if (header) td.scope = 'row';
    td.textContent = text;
    tr.append(td);
    return td;
  };
  cell(name, true);
  cell(VERDICT_WORDS[grade.verdict]);
  const where = grade.line === null ? '' : `${grade.line}:${grade.column}: `;
  const departureCell = cell(grade.verdict === 'failed' || departure === '' ? departure : `${where}${departure}`);
  const lists = document.createElement('div');
  lists.className = 'line-lists';
  lists.append(...lineLists(grade, lines));
  if (lists.childElementCount > 0) departureCell.append(lists);
  cell(grade.verdict === 'failed' ? '' : `${grade.missing} missing, ${grade.extra} extra, ${grade.wrongColour} wrong colour`);
  const more = findingCount > findings.length ? [`and ${findingCount - findings.length} more`] : [];
  cell([...findings, ...more].join('\n')).classList.add('findings');
  thumbnail(cell(''), picture, `The picture of ${name}`);
  thumbnail(cell(''), differences, `The differences of ${name} from the target`);
  return tr;
}

/**
 * @param {HTMLElement} into
 * @param {ImageData | null} image
 * @param {string} label
 */
function thumbnail(into, image, label) {
  if (!image) return;
  const canvas = document.createElement('canvas');
  canvas.width = image.width;
  canvas.height = image.height;
  canvas.setAttribute('role', 'img');
  canvas.setAttribute('aria-label', label);
  /** @type {CanvasRenderingContext2D} */ (canvas.getContext('2d')).putImageData(image, 0, 0);
  into.append(canvas);
}
