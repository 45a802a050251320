// @ts-check
// Grades a class's attempts at an exercise's target off the page's thread,
// with a core of its own, so that the page stays usable: each as
// zelva-grade grades it, its findings as zelva-grade's report lists them
// and its thumbnails as the report shows them; a file zelva-grade would
// refuse (over 16 MB, or holding a NUL byte) is a failed grade with
// zelva-grade's words. Answers a
//   { trace, tolerance, moveLimit, files: [{ name, size, bytes }] }
// (bytes null for a file too big to read) with one { row, done, total } for
// each attempt, in order, and then { json, csv }: results.json and
// results.csv; or with { error } when the target cannot be replayed.

import { loadCore } from './core.js';

/** @typedef {import('./core.js').CoreSession} CoreSession */
/** @typedef {import('./core.js').Grade} Grade */
/** @typedef {import('./core.js').DifferingLine} DifferingLine */
/**
 * What the page shows of a graded attempt.
 * @typedef {{
 *   name: string, grade: Grade, departure: string, lines: DifferingLine[], findings: string[], findingCount: number,
 *   picture: ImageData | null, differences: ImageData | null,
 * }} GradedRow
 */

// As zelva-grade: command files of up to 16 MB are drawn.
const MOST_BYTES = 16 * 1024 * 1024;
// The findings shown for an attempt; the rest are counted.
const SHOWN_FINDINGS = 5;

const session = loadCore().then((core) => core.openSession({ commandFile: 'attempt.txt', workFile: 'attempt-data.txt' }));

/** @param {number} bytes */
const megabytes = (bytes) => `${(bytes / (1 << 20)).toFixed(1)} MB`;

/**
 * zelva-grade's refusal of a file, or null when it draws it.
 * @param {{ name: string, size: number, bytes: Uint8Array | null }} file
 */
function refusalOf({ name, size, bytes }) {
  if (size > MOST_BYTES || !bytes) {
    return `${name} is ${megabytes(size)}: command files of up to ${megabytes(MOST_BYTES)} are drawn`;
  }
  if (bytes.includes(0)) return `${name} is not a text file: it holds NUL bytes`;
  return null;
}

/**
 * @param {CoreSession} graded
 * @param {{ name: string, size: number, bytes: Uint8Array | null }} file
 * @param {{ moveLimit: number, tolerance: number }} how
 * @returns {GradedRow}
 */
function gradeOne(graded, file, how) {
  const refusal = refusalOf(file);
  if (refusal !== null || !file.bytes) {
    graded.addFailedGrade(file.name, refusal ?? '');
    const grade = /** @type {Grade} */ ({
      verdict: 'failed', move: null, targetMove: null, line: null, column: null, from: null, to: null,
      missing: 0, extra: 0, wrongColour: 0, missingLines: 0, extraLines: 0,
    });
    return {
      name: file.name, grade, departure: refusal ?? '', lines: [], findings: [], findingCount: 0, picture: null,
      differences: null,
    };
  }
  const grade = graded.grade(file.name, file.bytes, how);
  const departure = graded.departureText();
  if (grade.verdict === 'failed') {
    return { name: file.name, grade, departure, lines: [], findings: [], findingCount: 0, picture: null, differences: null };
  }
  const lines = graded.differingLines();
  const picture = graded.gradingPicture('attempt', { thumbnail: true });
  const differs = grade.missing + grade.extra + grade.wrongColour > 0;
  const differences = differs ? graded.gradingPicture('differences', { thumbnail: true }) : null;
  const { findings, total } = graded.findingsOf(file.bytes, how.moveLimit, SHOWN_FINDINGS);
  const shown = findings.map(({ line, column, text }) => (line === 0 ? text : `${line}:${column}: ${text}`));
  return { name: file.name, grade, departure, lines, findings: shown, findingCount: total, picture, differences };
}

self.onmessage = async ({ data: { trace, tolerance, moveLimit, files } }) => {
  const graded = await session;
  try {
    graded.setTarget(trace);
  } catch (error) {
    self.postMessage({ error: /** @type {Error} */ (error).message });
    return;
  }
  files.forEach((/** @type {{ name: string, size: number, bytes: Uint8Array | null }} */ file, /** @type {number} */ i) => {
    const row = gradeOne(graded, file, { moveLimit, tolerance });
    const pictures = [row.picture, row.differences].filter((image) => image !== null);
    self.postMessage({ row, done: i + 1, total: files.length }, { transfer: pictures.map((image) => image.data.buffer) });
  });
  self.postMessage({ json: graded.resultsJson(), csv: graded.resultsCsv() });
  graded.forgetGrades();
};
