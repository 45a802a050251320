// A learner's first slips, each typed into the editor: the page gives the
// finding that names the slip and its fix at its line and column, a
// warning, or a note (shown as information) where the text is right but
// easily misread, with zelva-render --check's very words; and files that
// are right get none.

import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { listedDiagnostics, renderDiagnostics, typeSource, withSharedPage } from './support/harness.js';

// Each slip: the text typed, and the findings it must give among the
// others, each at its place, of its severity, with the words naming it.
const SLIPS = [
  ['moves with the pen never made visible', 'f(100) r(90) f(100) r(90) f(100)',
    [['1:1', 'warning', /nothing is drawn: the pen is invisible until p\(n\)/]]],
  ['numbers without parentheses on lines of their own', 'p(1)\nf 100\nr 90\nf 100',
    [['2:1', 'warning', /number goes in parentheses: f\(100\)/],
      ['3:1', 'warning', /number goes in parentheses: r\(90\)/],
      ['4:1', 'warning', /number goes in parentheses: f\(100\)/]]],
  ['a comma where ")" goes', 'p(1) f(100, r(-90) f(100)',
    [['1:11', 'warning', /a "\)" seems to be missing after f\(100/]]],
  ['")" missing at the end of a line', 'f(100\nf(10)',
    [['1:6', 'warning', /a "\)" seems to be missing after f\(100/]]],
  ['a byte-order mark', '\uFEFFp(1) f(100)',
    [['1:1', 'warning', /starts with a byte-order mark .*save the file as UTF-8 without a byte-order mark/]]],
  ['capital letters', 'p(1) F(100) R(90)',
    [['1:6', 'warning', /commands are lower-case letters: f, not F/],
      ['1:13', 'warning', /commands are lower-case letters: r, not R/]]],
  ['a leading zero', 'p(1) f(050)',
    [['1:8', 'note', /a leading 0 makes a number octal: 050 is 40/]]],
  ['a letter beyond ASCII', 'ž(10)',
    [['1:1', 'warning', /"ž" \(U\+017E\) is no command: commands are the lower-case letters/]]],
  ['full-width digits', 'p(1) f(１００)',
    [['1:8', 'warning', /"１００" holds look-alikes: U\+FF11 FULLWIDTH DIGIT ONE is not the digit 1/]]],
];

// Files like them that are right.
const RIGHT = [
  'p(0) f(50) r(90) p(2) f(50)',
  'p(1)\nf(100)\nr(90)\nf(100)',
  'p(1) f(0) f(00) f(07) f(-0) f(0x50) f(+7)',
  'p(1) c(255,0,0) f(100) l(90) f(50)',
];

// A finding's place as a number that sorts as the file does.
const place = (at) => {
  const [line, column] = at.split(':').map(Number);
  return at ? line * 1e6 + column : 0;
};

// Lint's severity for the check's.
const SHOWN_AS = { warning: 'warning', note: 'info' };

describe('the learner\'s slips', () => {
  let page;
  withSharedPage((opened) => {
    page = opened;
  });

  for (const [slip, text, wanted] of SLIPS) {
    test(`${slip}: the page names it where zelva-render --check does`, async () => {
      const rendered = renderDiagnostics(Buffer.from(text));
      for (const [at, severity, words] of wanted) {
        const found = rendered.find((finding) => finding.at === at && words.test(finding.text));
        assert.ok(found, `zelva-render --check gives no finding at ${at} like ${words}:\n${JSON.stringify(rendered, null, 1)}`);
        assert.equal(found.severity, severity, found.text);
      }
      await typeSource(page, text);
      // Listed in the file's order: the one that nothing was drawn, which
      // the check gives once the run has ended, at its place among them.
      const expected = [...rendered].sort((a, b) => place(a.at) - place(b.at)).map(({ at, severity, text: said }) => ({
        severity: SHOWN_AS[severity], text: at ? `${at}: ${said}` : said,
      }));
      assert.deepEqual(await listedDiagnostics(page), expected);
    });
  }

  test('files that are right get no finding', async () => {
    for (const text of RIGHT) {
      assert.deepEqual(renderDiagnostics(Buffer.from(text)), [], text);
      await typeSource(page, text);
      assert.equal(await page.textContent('#check-state'), '(no mistakes found)', text);
      assert.deepEqual(await listedDiagnostics(page), [], text);
    }
  });
});
