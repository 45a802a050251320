// The core's grading through the page's boundary (core.js): an exercise's
// target made again from zelva-render --trace's calls, and the attempts of
// zelva-grade's own table graded against it, give zelva-grade's
// results.json to the byte, its verdicts and first departures with them.

import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { ATTEMPTS, SQUARE, TRIANGLE, gradeResults } from './support/grade_table.js';
import { renderTrace, withSharedPage } from './support/harness.js';

// Grades each of `rows` in the page ({ target: trace text, attempt,
// tolerance }), each alone, as { grade, json }: the record core.js reads
// and the results.json the core writes of it.
function gradeInPage(page, rows) {
  return page.evaluate(async (rows) => {
    const { loadCore } = await import('./core.js');
    const session = (await loadCore()).openSession({ commandFile: 'graded.txt', workFile: 'graded-data.txt' });
    const encode = (text) => new TextEncoder().encode(text);
    const graded = rows.map(({ trace, attempt, tolerance }) => {
      session.setTarget(encode(trace));
      const grade = session.grade('attempt.txt', encode(attempt), { moveLimit: 1000000, tolerance });
      return { grade, json: session.resultsJson() };
    });
    session.close();
    return graded;
  }, rows);
}

const traceText = (commandFile) => `${renderTrace(Buffer.from(commandFile)).calls.join('\n')}\n`;

describe('grading through the core', () => {
  let page;
  withSharedPage((opened) => {
    page = opened;
  });

  test('the table of attempts gives zelva-grade\'s results.json, verdicts and departures', async () => {
    const rows = ATTEMPTS.map((row) => ({ ...row, trace: traceText(row.target) }));
    const graded = await gradeInPage(page, rows);
    ATTEMPTS.forEach((row, i) => {
      const expected = gradeResults(row);
      const [fields] = JSON.parse(expected);
      assert.equal(fields.verdict, row.verdict, row.name);
      assert.equal(graded[i].json, expected, row.name);
      const { grade } = graded[i];
      assert.deepEqual(
        [grade.verdict, grade.move, grade.targetMove, grade.line, grade.column, grade.missing, grade.extra,
          grade.wrongColour],
        [fields.verdict, fields.move, fields.target_move, fields.line, fields.column, fields.missing, fields.extra,
          fields.wrong_colour],
        row.name);
    });
  });

  test('an exercise\'s target is the calls zelva-render --trace prints before its end line', async () => {
    const traces = await page.evaluate(async (files) => {
      const { loadCore } = await import('./core.js');
      const session = (await loadCore()).openSession({ commandFile: 'traced.txt', workFile: 'traced-data.txt' });
      const made = files.map((file) => new TextDecoder().decode(session.trace(new TextEncoder().encode(file), 5)));
      session.close();
      return made;
    }, [SQUARE, TRIANGLE]);
    [SQUARE, TRIANGLE].forEach((file, i) => {
      assert.equal(traces[i], `${renderTrace(Buffer.from(file), { moveLimit: 5 }).calls.join('\n')}\n`);
    });
  });

  test('a trace that is no trace is refused, its line named, and the target before kept', async () => {
    const outcome = await page.evaluate(async (square) => {
      const { loadCore } = await import('./core.js');
      const session = (await loadCore()).openSession({ commandFile: 'refused.txt', workFile: 'refused-data.txt' });
      const encode = (text) => new TextEncoder().encode(text);
      session.setTarget(encode('lineto 350 250\n'));
      let error = null;
      try {
        session.setTarget(encode('lineto 350 250\nf(100)\n'));
      } catch (thrown) {
        error = thrown.message;
      }
      const { verdict } = session.grade('a.txt', encode(square), { moveLimit: 1000000, tolerance: 0 });
      session.close();
      return { error, verdict };
    }, SQUARE);
    assert.match(outcome.error, /2/);
    assert.equal(outcome.verdict, 'differs');
  });
});
