// The table of attempts of zelva-grade's own tests (tests/tools/grade_test.cpp),
// for the page's grading to give the same verdicts and departures as
// zelva-grade for, and zelva-grade's results.json for them.

import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '../../..');
// Absolute: zelva-grade runs in folders of its own.
export const GRADE = resolve(process.env.ZELVA_GRADE ?? join(ROOT, 'build/tools/zelva-grade/zelva-grade'));

// One command a line, so that each command's line:column is plain to see.
export const lines = (...commands) => commands.map((command) => `${command}\n`).join('');

export const SQUARE = lines('p(1)', 'f(100)', 'r(90)', 'f(100)', 'r(90)', 'f(100)', 'r(90)', 'f(100)');
// Up, down to the right at heading 31 to (168, 0), and back left: each
// corner is reached exactly going either way round, and the slanted side's
// pixels depend on the way it is drawn.
export const TRIANGLE = lines('p(1)', 'f(100)', 'r(121)', 'f(196)', 'r(149)', 'f(168)');
export const LINE = lines('p(1)', 'f(100)');

// [name, target, attempt, tolerance, the verdict zelva-grade's tests expect]
export const ATTEMPTS = [
  ['identical', SQUARE, SQUARE, 0, 'same-picture'],
  ['closed square the other way round', SQUARE,
    lines('p(1)', 'r(90)', 'f(100)', 'l(90)', 'f(100)', 'l(90)', 'f(100)', 'l(90)', 'f(100)'), 0, 'same-picture'],
  ['counter-clockwise', TRIANGLE, lines('p(1)', 'r(90)', 'f(168)', 'l(149)', 'f(196)', 'l(121)', 'f(100)'), 0,
    'same-lines'],
  ['from another corner', TRIANGLE,
    lines('p(0)', 'f(100)', 'p(1)', 'r(180)', 'f(100)', 'l(90)', 'f(168)', 'l(149)', 'f(196)'), 0, 'same-lines'],
  ['in two halves', TRIANGLE,
    lines('p(1)', 'f(100)', 'r(121)', 'f(196)', 'p(0)', 'r(149)', 'f(168)', 'p(1)', 'l(180)', 'f(168)'), 0,
    'same-lines'],
  ['a side a pixel short', SQUARE, lines('p(1)', 'f(100)', 'r(90)', 'f(100)', 'r(90)', 'f(99)', 'r(90)', 'f(100)'), 0,
    'differs'],
  ['a turn a degree off', SQUARE, lines('p(1)', 'f(100)', 'r(90)', 'f(100)', 'r(91)', 'f(100)', 'r(90)', 'f(100)'), 0,
    'differs'],
  ['a wrong colour', SQUARE,
    lines('p(1)', 'f(100)', 'r(90)', 'f(100)', 'r(90)', 'c(255,0,0)', 'f(100)', 'r(90)', 'f(100)'), 0, 'differs'],
  ['an extra line', SQUARE,
    lines('p(1)', 'f(100)', 'l(90)', '  f(30)', 'r(180)', 'f(30)', 'l(90)', 'r(90)', 'f(100)', 'r(90)', 'f(100)',
      'r(90)', 'f(100)'), 0, 'differs'],
  ['a missing line', SQUARE,
    lines('p(1)', 'f(100)', 'r(90)', 'p(0)', 'f(100)', 'p(1)', 'r(90)', 'f(100)', 'r(90)', 'f(100)'), 0, 'differs'],
  ['stops early', SQUARE, lines('p(1)', 'f(100)', 'r(90)', 'f(100)', 'r(90)', 'f(100)'), 0, 'differs'],
  ['goes on', SQUARE, SQUARE + lines('l(90)', 'f(50)'), 0, 'differs'],
  ['one pixel beyond the tolerance', LINE, lines('p(1)', 'f(101)'), 0, 'differs'],
  ['one pixel within the tolerance', LINE, lines('p(1)', 'f(101)'), 1, 'close'],
].map(([name, target, attempt, tolerance, verdict]) => ({ name, target, attempt, tolerance, verdict }));

// zelva-grade --report's results.json for one attempt at its target, the
// attempt named `attempt.txt`, as the page's grades name it too.
export const gradeResults = (row) => gradeReport(row, 'results.json');

// The lines missing and extra that zelva-grade's report lists for one
// attempt at its target, each list as its heading ("Missing: 1 line") and
// its items ("(0, -100) to (100, -100) p(1) c(0,0,0)"), as text.
export function reportedLines(row) {
  const html = gradeReport(row, 'index.html');
  const lists = html.matchAll(/<p>((?:Missing|Extra): [^<]*)<\/p><ul>(.*?)<\/ul>/g);
  return [...lists].flatMap(([, heading, items]) => [heading,
    ...[...items.matchAll(/<li>(.*?)<\/li>/g)].map(([, item]) => item.replace(/<[^>]*>/g, ''))]);
}

function gradeReport({ target, attempt, tolerance }, file) {
  const folder = mkdtempSync(join(tmpdir(), 'zelva-web-grade-'));
  try {
    writeFileSync(join(folder, 'target.txt'), target);
    writeFileSync(join(folder, 'attempt.txt'), attempt);
    try {
      execFileSync(GRADE, ['--tolerance', String(tolerance), '--report', 'report', 'target.txt', 'attempt.txt'],
        { cwd: folder, stdio: ['ignore', 'ignore', 'pipe'] });
    } catch (error) {
      // Exit status 1: some attempt differs; the report is written all the same.
      if (error.status !== 1) throw error;
    }
    return readFileSync(join(folder, 'report', file), 'utf8');
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}
